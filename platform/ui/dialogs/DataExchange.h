#pragma once

#include <QString>
#include <functional>

class QWidget;

// Thrown by CDataExchange::Fail and caught by UpdateData: the save is abandoned.
struct CUserException {};

// One run of a window's data exchange, in one direction: saving (from the controls into
// the members, validating on the way) or loading (from the members into the controls).
// The exchange and validation functions (DDX_..., DDV_...) take it first, then a control id.
// A refusal shows its own message, then calls Fail, which puts the focus on the control
// prepared last and abandons the exchange; everything typed stays in the controls.
class CDataExchange
{
public:
    CDataExchange(QWidget* window, bool saveAndValidate);

    bool m_bSaveAndValidate;
    QWidget* m_pDlgWnd;                      // the window whose controls are exchanged
    QWidget* m_pLastControl = nullptr;       // the control prepared last

    // The control with this id in the window; remembered for Fail. A control the window
    // does not have (or has as another kind) is the window's fault, not the user's: it is
    // logged and reported (ExchangeFaultHook, then a message box) and the exchange stops as a
    // refusal does, so a save stores nothing and what was typed stays; the program goes on.
    QWidget* PrepareCtrl(int nIDC);
    // The same, for an edit (its text is selected when the exchange fails).
    QWidget* PrepareEditCtrl(int nIDC);
    template <class T> T* PrepareCtrl(int nIDC);

    // Focuses the control prepared last (selecting an edit's text) and throws CUserException.
    [[noreturn]] void Fail();

private:
    bool m_lastIsEdit = false;
    [[noreturn]] void missing(int nIDC, const char* kind);
};

// Told of every exchange stopped by a missing control, with the line that is logged; tests
// set it to see such a fault (none by default).
using ExchangeFaultHook = std::function<void(const QString& fault)>;
void SetExchangeFaultHook(ExchangeFaultHook hook);

template <class T> T* CDataExchange::PrepareCtrl(int nIDC)
{
    T* control = qobject_cast<T*>(PrepareCtrl(nIDC));
    if (!control)
        missing(nIDC, T::staticMetaObject.className());
    return control;
}
