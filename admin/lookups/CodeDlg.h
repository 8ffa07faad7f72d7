#pragma once

#include "BaseMaintDlg.h"

#include <QString>
#include <functional>

// The record dialog of a code list whose record is a code, a description and, for most, an
// In Use flag: departments, locations, qualification levels and subjects. The code is
// required, cannot hold an apostrophe or a bar, cannot be "<<ALL>>" or "<<BLANK>>", and
// cannot change once saved.
class CCodeDlg : public CBaseMaintDlg
{
    Q_OBJECT
public:
    // The set's members that the dialog edits; inUse is null for a table without the flag.
    struct Fields
    {
        QString* code = nullptr;
        QString* description = nullptr;
        bool* inUse = nullptr;
    };
    struct Layout
    {
        int templateId = 0;
        int codeId = 0;
        int descriptionId = 0;
        int inUseId = 0; // 0: no In Use box
        QString codeRequired;
        QString descriptionRequired; // empty: the description may stay empty
        std::function<Fields(CBaseSet*)> fields;
        int codeMaxChars = 50;
    };

    explicit CCodeDlg(Layout layout, QWidget* parent = nullptr);

    QString m_strCode;
    QString m_strDescription;
    int m_nInUse = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;

    // The add and update routine of the lists: "ADD" starts with In Use ticked.
    static bool Run(const Layout& layout, CBaseSet* set, const QString& mode);

private:
    Layout m_layout;
};

// Refuses the filter lists' "<<ALL>>" and "<<BLANK>>" as a code, in any case.
void DDV_NotAllOrBlank(CDataExchange* pDX, int nIDC, const QString& code);
