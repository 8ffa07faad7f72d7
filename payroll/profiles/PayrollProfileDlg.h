#pragma once

#include "BaseMaintDlg.h"
#include "RowsAsRead.h"

class CDatabase;
class CTypedListCtrl;

// "Payroll Maintenance": an export profile, its frequency and the fields of its four kinds
// of line. The lines change in the dialog's lists alone; Save holds the profile, finds its
// lines still as read, and writes the profile and the lines added, changed and removed in one
// transaction; any refusal keeps nothing.
class CPayrollProfileDlg : public CBaseMaintDlg
{
public:
    explicit CPayrollProfileDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 326,
        IDC_NAME = 1428,
        IDC_FREQUENCY = 1433,
        IDC_CATEGORY = 1434,
        IDC_LIST_NEW = 1429,
        IDC_LIST_UPDATED = 1442,
        IDC_LIST_DELETED = 1435,
        IDC_LIST_LEAVERS = 1441,
        IDC_ADD_FIELD = 1430,
        IDC_DELETE_FIELD = 1431,
        IDC_UPDATE_FIELD = 1064,
    };

    QString m_strName;
    QString m_strFrequency;

    void InitRecordDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnCategoryChange();
    void OnAddField();
    void OnUpdateField();
    void OnDeleteField();

    // The category letter shown ("D", "L", "N", "U") and its list.
    QChar ShownCategory() const;
    CTypedListCtrl* ListOf(QChar category) const;
    // Where a line of this order goes: before the first line with a greater order.
    static int FindOrderPosition(CTypedListCtrl* list, long order);

private:
    bool ProfileExists(const QString& name);
    bool SaveLines(CDatabase& db);
    // A line as the dialog keeps it: its category, field and order.
    static QStringList LineRow(const QString& category, const QString& field, const QString& order);
    void InsertLine(CTypedListCtrl* list, const QString& field, long order);
    void UpdateFieldButtons();
    // After a refusal of a new profile's name: editable again, and (focus) focused with its
    // text selected.
    void ReopenName(bool focus);

    RowTexts m_linesAsRead; // (category, field, order) as the dialog read them
};
