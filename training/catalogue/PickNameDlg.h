#pragma once

#include "Dialog.h"

// A dialog that picks one name from a drop-down list filled by a query: the first name
// chosen at first, OK disabled while the query gives none.
class CPickNameDlg : public CDialog
{
public:
    // sql selects the names in its first column; required is shown when OK finds no choice.
    CPickNameDlg(int templateId, int comboId, const QString& sql, const QString& required,
                 QWidget* parent = nullptr);

    QString m_strName; // the choice, after OK; given before, it is chosen at first while offered

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // Where the chosen name is stored, for a dialog whose name is a code.
    QString m_strTable;
    QString m_strColumn;

private:
    int m_nComboId;
    QString m_strSql;
    QString m_strRequired;
};

// "Add Training Need": a standard training need in use, for a TNA profile's members.
class CAddTrainingNeedDlg : public CPickNameDlg
{
    Q_OBJECT
public:
    explicit CAddTrainingNeedDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 414,
        IDC_NEED = 1474,
    };
};

// "New Training Profile": a TNA profile in use, to give an employee with all its needs.
class CNewTrainingProfileDlg : public CPickNameDlg
{
    Q_OBJECT
public:
    explicit CNewTrainingProfileDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 407,
        IDC_PROFILE = 1205,
    };
};
