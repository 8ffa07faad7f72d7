#pragma once

#include "PropertySheet.h"

#include <QString>
#include <vector>

class CBaseSet;
class CDatabase;
class CMaintPage;

// One record edited across several pages and saved in one transaction. The caller sets the
// recordset (on the record for "UPDATE") and the mode and runs DoModal; IDOK means the record
// was committed. OK stores every page the user has opened (a page never opened keeps what
// adding gave its fields); a page that refuses rolls everything back and the sheet stays
// open where it is.
class CMaintSheet : public CPropertySheet
{
    Q_OBJECT
public:
    CMaintSheet(int captionId, QWidget* parent = nullptr, int selectPage = 0);

    CBaseSet* m_pSet = nullptr; // the caller's, never owned
    QString m_strMode;          // "ADD" or "UPDATE"

    bool IsAddMode() const { return m_strMode == QLatin1String("ADD"); }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    // The diaried course the record belongs to, held first in the save's transaction, before
    // the employee (the save refused in words when another user deleted it); 0, the default:
    // none.
    virtual long HeldCourse() const;
    // The employee whose row the record is, held first in the save's transaction (the save
    // refused in words when another user deleted him); 0, the default: nobody's.
    virtual long HeldEmployee() const;
    // Under those holds, before the record is written: whether what the save needs of its
    // owners still holds, read from the database (never the window); false refuses, the
    // reason shown once the transaction is over. True by default.
    virtual bool HeldOwnersAllowSave(CDatabase& db) const;
    // What the save holds first in its transaction: by default the course HeldCourse and the
    // employee HeldEmployee name, then HeldOwnersAllowSave. False refuses the save, the
    // refusal shown.
    virtual bool HoldForSave();
    // The sheet's maintenance pages in page order.
    std::vector<CMaintPage*> MaintPages() const;
};
