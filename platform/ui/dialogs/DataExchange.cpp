#include "DataExchange.h"

#include "Control.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

CDataExchange::CDataExchange(QWidget* window, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window)
{
}

QWidget* CDataExchange::PrepareCtrl(int nIDC)
{
    QWidget* control = FindControl(m_pDlgWnd, nIDC);
    if (!control)
        qFatal("Data exchange: control %d is not in window \"%s\"", nIDC,
               qPrintable(m_pDlgWnd ? m_pDlgWnd->metaObject()->className() : "(none)"));
    m_pLastControl = control;
    m_lastIsEdit = false;
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int nIDC)
{
    QWidget* control = PrepareCtrl(nIDC);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail()
{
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

void CDataExchange::wrongKind(int nIDC, const char* kind)
{
    qFatal("Data exchange: control %d is not a %s", nIDC, kind);
}
