#pragma once

#include "Dialog.h"
#include "RecordView.h"

#include <QStringList>

class CDiaryAccessSet;
class QListWidget;

// "Action Diary Access Maintenance": the diaries one user may look at, ticked in a list of
// the other users. Save holds the user, finds his access rows still as read, and writes the
// ticks set and cleared in one transaction.
class CDiaryAccessDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CDiaryAccessDlg(const QString& initials, QWidget* parent = nullptr);
    static constexpr int IDD = 522;
    enum : int
    {
        IDC_USER = 1592,
        IDC_DIARIES = 1593
    };
    bool OnInitDialog() override;
    void OnOK() override;
    // Lists every user but ADMIN and the edited one, and ticks the granted diaries.
    void FillUsers();

private:
    bool SaveTicks(CDiaryAccessSet& set, const QListWidget& list);

    QString m_strInitials;
    QStringList m_grantedAsRead; // the diaries the user may look at, as the dialog read them
};

// "Diary Access Maintenance": the users (ADMIN aside), each updated through the dialog.
class CDiaryAccessView : public CRecordView
{
    Q_OBJECT
public:
    explicit CDiaryAccessView(QWidget* parent = nullptr);
    static constexpr int IDD = 521;
    enum : int
    {
        IDC_LIST = 1170,
        IDC_UPDATE = 1064,
        IDC_CLOSE = 1003
    };
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange*) override {}
    void OnUpdate();
};
