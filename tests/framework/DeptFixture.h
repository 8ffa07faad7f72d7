#pragma once

#include "BaseMaintDlg.h"
#include "BaseSet.h"
#include "Database.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "StandardExchange.h"
#include "TestApp.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

// A department table, its set and its record dialog (template 9100 of bases.dlg), as a
// lookup list of the program has them, for the tests of the screen bases.

class DeptSet : public CBaseSet
{
public:
    QString m_DeptCode;
    QString m_DeptDesc;
    bool m_InUse = true;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept] ORDER BY [DeptCode]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
        RFX_Bool(pFX, "[InUse]", m_InUse);
    }
};

class DeptDlg : public CBaseMaintDlg
{
public:
    static constexpr int kCode = 1010;
    static constexpr int kDesc = 1011;
    static constexpr int kInUse = 1012;
    static constexpr int kStarted = 1013;

    DeptDlg() : CBaseMaintDlg(9100) { OnCommand(kDiaryButton, &CBaseMaintDlg::OnAddAction); }

    QString m_code;
    QString m_desc;
    int m_inUse = 1;
    int m_locks = 0;
    int m_saved = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCode, m_code);
        DDV_Required(pDX, kCode, QStringLiteral("Department code must be entered."));
        DDV_MaxChars(pDX, m_code, 10);
        DDX_Text(pDX, kDesc, m_desc);
        DDV_NoInvalidChars(pDX, kDesc, m_desc, IDS_INVALID_CODE_CHARS);
        DDX_Check(pDX, kInUse, m_inUse);
    }
    bool TransferRecord(bool save) override
    {
        auto* set = static_cast<DeptSet*>(m_pSet);
        if (!save) {
            m_code = set->m_DeptCode;
            m_desc = set->m_DeptDesc;
            m_inUse = set->m_InUse ? 1 : 0;
            return UpdateData(false);
        }
        if (!UpdateData(true))
            return false;
        set->m_DeptCode = m_code;
        set->m_DeptDesc = m_desc;
        set->m_InUse = m_inUse != 0;
        return true;
    }
    void LockKeyFields() override
    {
        ++m_locks;
        GetDlgItem<QLineEdit>(kCode)->setReadOnly(true);
        GotoDlgCtrl(GetDlgItem(kDesc));
    }
    QString GetActionDate() override { return GetDlgItemText(kStarted); }
    QString GetActionLookupDate() override { return GetDlgItemText(kStarted); }
    bool CheckActionDate(int* controlId) override
    {
        QString date = GetDlgItemText(kStarted);
        if (!date.trimmed().isEmpty() && DisplayDateToStored(date, date))
            return true;
        *controlId = kStarted;
        return false;
    }
    void OnRecordSaved() override { ++m_saved; }
};

// A fresh database with a few departments, the application object whose shared connection
// the sets use, and the message-box hook recording what is shown and answering as told.
struct DeptFixture : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app = TestApp::withSchema();

    explicit DeptFixture(const QStringList& codes = {"ADMIN", "SALES", "STORES"}) : MessageBoxRecorder(IDYES)
    {
        for (const QString& code : codes)
            Execute(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('%1', "
                                   "'%1 department', TRUE)")
                        .arg(code));
    }

    CDatabase* db() { return app->GetDatabase(false); }
    void Execute(const QString& sql) { db()->ExecuteSQL(sql); }

    // The rows of [v-dept] as "CODE|Description|1", in code order.
    QStringList rows()
    {
        DeptSet set;
        QStringList list;
        if (!OpenSet(QString(), &set))
            return {QStringLiteral("(cannot open)")};
        for (; !set.IsEOF(); set.MoveNext())
            list << QStringLiteral("%1|%2|%3").arg(set.m_DeptCode, set.m_DeptDesc).arg(set.m_InUse ? 1 : 0);
        return list;
    }
};

// A department row of a list: the code, then the description and the flag.
inline void WriteDeptRow(CTypedListCtrl* list, int index, CRecordset* s, const QString& mode)
{
    auto* set = static_cast<DeptSet*>(s);
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_DeptCode);
    list->SetTextCell(index, 1, set->m_DeptDesc);
    list->SetNumericCell(index, 2, set->m_InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
}

// Runs body once the next modal loop runs (the dialog is shown by then).
inline void whenShown(std::function<void()> body)
{
    QTimer::singleShot(0, std::move(body));
}
