/*
 * Finds a window's controls by id for its data exchange and stops the exchange when a value is
 * refused or a control is not there. Each control found is remembered, so a Prepare call has to
 * come before Fail, which acts on the latest one. Both stops end by throwing CUserException, so
 * nothing after them in the caller runs.
 */
#include "DataExchange.h"

#include "Control.h"
#include "MessageBox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

ExchangeFaultHook& faultHook()
{
    // Built on the first call, so it is ready even for code that runs before main.
    static ExchangeFaultHook hook;
    return hook;
}

} // namespace

void SetExchangeFaultHook(ExchangeFaultHook hook)
{
    faultHook() = std::move(hook);
}

CDataExchange::CDataExchange(QWidget* window, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window)
{
}

QWidget* CDataExchange::PrepareCtrl(int nIDC)
{
    QWidget* control = FindControl(m_pDlgWnd, nIDC);
    if (!control)
        missing(nIDC, nullptr);
    // Not reached when the lookup fails, since missing throws: the control prepared before stays
    // the remembered one.
    m_pLastControl = control;
    m_lastIsEdit = false;
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int nIDC)
{
    QWidget* control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail()
{
    // With no control prepared, only the throw is left to do.
    if (QWidget* control = m_pLastControl) {
        control->setFocus(Qt::OtherFocusReason);
        if (m_lastIsEdit) {
            if (auto* e = qobject_cast<QLineEdit*>(control))
                e->selectAll();
            else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
                p->selectAll();
            else if (auto* t = qobject_cast<QTextEdit*>(control))
                t->selectAll();
            else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit())
                c->lineEdit()->selectAll();
            else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
                s->selectAll();
        }
    }
    throw CUserException{};
}

void CDataExchange::missing(int nIDC, const char* kind)
{
    // A null kind means no control was found; otherwise one was, but its cast to that class
    // failed.
    const QString window = QString::fromLatin1(m_pDlgWnd ? m_pDlgWnd->metaObject()->className() : "(none)");
    const QString fault = kind ? QStringLiteral("Data exchange: control %1 of window \"%2\" is not a %3")
                                     .arg(nIDC)
                                     .arg(window, QString::fromLatin1(kind))
                               : QStringLiteral("Data exchange: control %1 is not in window \"%2\"").arg(nIDC).arg(window);
    qCritical("%s", qPrintable(fault));
    if (faultHook())
        faultHook()(fault);
    AfxMessageBox(QStringLiteral("This window's fields could not be exchanged: its control %1 is missing. "
                                 "Nothing was stored by this step, and what was typed is kept.")
                      .arg(nIDC),
                  MB_OK | MB_ICONSTOP);
    throw CUserException{};
}
