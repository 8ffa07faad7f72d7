/*
 * Carries two next of kin between the employee record, m_kin and the page's controls, and helps
 * with typing their addresses. RecordToPage fills m_kin from the record and Exchange shows it; on
 * the way back Exchange reads and checks the controls before PageToRecord copies m_kin into the
 * record. The control table, the column table and m_kin share one index, 0 or 1, so 1 - block is
 * the other next of kin. The event filter sees keys before the first address line does and steers
 * both the completion and the filling on Enter.
 */
#include "EmpPage3.h"

#include "DataExchange.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "StandardExchange.h"
#include "WaitCursor.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

struct BlockIds
{
    int name, relation, address[3], homePhone, workPhone;
};

// The control numbers are not consecutive (the first block's address lines are 1051, 1017, 1052),
// so they are looked up here and not counted up from a base.
constexpr BlockIds kBlocks[2] = {
    {CEmpPage3::IDC_NOK1_NAME,
     CEmpPage3::IDC_NOK1_REL,
     {CEmpPage3::IDC_NOK1_ADDRESS1, CEmpPage3::IDC_NOK1_ADDRESS2, CEmpPage3::IDC_NOK1_ADDRESS3},
     CEmpPage3::IDC_NOK1_HOME_PHONE,
     CEmpPage3::IDC_NOK1_WORK_PHONE},
    {CEmpPage3::IDC_NOK2_NAME,
     CEmpPage3::IDC_NOK2_REL,
     {CEmpPage3::IDC_NOK2_ADDRESS1, CEmpPage3::IDC_NOK2_ADDRESS2, CEmpPage3::IDC_NOK2_ADDRESS3},
     CEmpPage3::IDC_NOK2_HOME_PHONE,
     CEmpPage3::IDC_NOK2_WORK_PHONE},
};

} // namespace

CEmpPage3::CEmpPage3(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::NextOfKin, parent) {}

bool CEmpPage3::OnInitDialog()
{
    CWaitCursor wait;
    CEmpDetailPage::OnInitDialog();
    FillLookup(IDC_NOK1_REL, QStringLiteral("[v-relation]"), QStringLiteral("nok1rel"));
    FillLookup(IDC_NOK2_REL, QStringLiteral("[v-relation]"), QStringLiteral("nok2rel"));
    UpdateData(false);
    ApplyReadOnlyRight();
    for (int block = 0; block < 2; ++block) {
        const BlockIds& ids = kBlocks[block];
        // The first address line is left out because TypeAhead marks the change for it.
        WatchChanges({ids.name, ids.relation, ids.address[1], ids.address[2], ids.homePhone, ids.workPhone});
        auto* first = GetDlgItem<QLineEdit>(ids.address[0]);
        // Only what the user types is completed, not what the page or the completion writes.
        connect(first, &QLineEdit::textEdited, this, [this, block] { TypeAhead(block); });
        first->installEventFilter(this);
    }
    m_bInitialised = true;
    return true;
}

void CEmpPage3::Exchange(CDataExchange* pDX)
{
    // The length check is given no control number, so it stays directly after the DDX_Text of its
    // own field.
    const auto addressAndName = [&](int block) {
        for (int line = 0; line < 3; ++line) {
            DDX_Text(pDX, kBlocks[block].address[line], m_kin[block].address[line]);
            DDV_MaxChars(pDX, m_kin[block].address[line], 50, QStringLiteral("Address line %1").arg(line + 1));
        }
        DDX_Text(pDX, kBlocks[block].name, m_kin[block].name);
        DDV_MaxChars(pDX, m_kin[block].name, 35);
    };
    addressAndName(0);
    addressAndName(1);
    for (int block = 0; block < 2; ++block) {
        DDX_Text(pDX, kBlocks[block].homePhone, m_kin[block].homePhone);
        DDV_MaxChars(pDX, m_kin[block].homePhone, 15);
        DDX_Text(pDX, kBlocks[block].workPhone, m_kin[block].workPhone);
        DDV_MaxChars(pDX, m_kin[block].workPhone, 15);
    }
    DDX_ComboCode(pDX, IDC_NOK1_REL, m_kin[0].relation);
    DDX_ComboCode(pDX, IDC_NOK2_REL, m_kin[1].relation);
    ExchangeDesignedFields(pDX, true);
}

namespace {

// The [Employee] columns of one next of kin, in the order of CEmpPage3::Kin.
struct KinColumns
{
    QString CEmpSet::*name;
    QString CEmpSet::*relation;
    QString CEmpSet::*address[3];
    QString CEmpSet::*homePhone;
    QString CEmpSet::*workPhone;
};

// Must keep the order of kBlocks: entry 0 belongs to m_kin[0].
const KinColumns kColumns[2] = {
    {&CEmpSet::m_nok1name,
     &CEmpSet::m_nok1rel,
     {&CEmpSet::m_nok1address1, &CEmpSet::m_nok1address2, &CEmpSet::m_nok1address3},
     &CEmpSet::m_nok1homeph,
     &CEmpSet::m_nok1workph},
    {&CEmpSet::m_nok2name,
     &CEmpSet::m_nok2rel,
     {&CEmpSet::m_nok2address1, &CEmpSet::m_nok2address2, &CEmpSet::m_nok2address3},
     &CEmpSet::m_nok2homeph,
     &CEmpSet::m_nok2workph},
};

// Copies a next of kin into his columns (toSet) or from them.
void transfer(CEmpPage3::Kin& kin, CEmpSet& set, const KinColumns& c, bool toSet)
{
    // One lambda serves both directions, so a field added to transfer is loaded and saved alike.
    const auto copy = [toSet, &set](QString& member, QString CEmpSet::*column) {
        if (toSet)
            set.*column = member;
        else
            member = set.*column;
    };
    copy(kin.name, c.name);
    copy(kin.relation, c.relation);
    for (int line = 0; line < 3; ++line)
        copy(kin.address[line], c.address[line]);
    copy(kin.homePhone, c.homePhone);
    copy(kin.workPhone, c.workPhone);
}

} // namespace

void CEmpPage3::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    for (int block = 0; block < 2; ++block)
        transfer(m_kin[block], doc->m_empSet, kColumns[block], true);
}

void CEmpPage3::RecordToPage(CDocument* document)
{
    CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    for (int block = 0; block < 2; ++block)
        transfer(m_kin[block], e, kColumns[block], false);
}

// Completes the line from the first candidate that begins with the typed text, ignoring case, and
// selects the added part so that the next key replaces it. "12 h" against "12 High Street" becomes
// the candidate's own spelling with 10 characters selected from position 4.
void CEmpPage3::TypeAhead(int block)
{
    MarkChanged();
    if (m_bJustDeleted) {
        m_bJustDeleted = false;
        return;
    }
    auto* line = GetDlgItem<QLineEdit>(kBlocks[block].address[0]);
    const QString typed = line->text();
    if (typed.isEmpty())
        return;
    const CEmpDoc* doc = Doc();
    // The other next of kin is tried before the employee's home address. An empty candidate cannot
    // match, as the typed text is not empty here.
    const QString candidates[] = {GetDlgItemText(kBlocks[1 - block].address[0]),
                                  doc ? doc->GetHomeAddress1() : QString()};
    const QString upper = typed.toUpper();
    for (const QString& candidate : candidates) {
        const QString other = candidate.toUpper();
        if (other.startsWith(upper) && other != upper) {
            line->setText(candidate);
            line->setSelection(int(typed.size()), int(candidate.size() - typed.size()));
            return;
        }
    }
}

// Takes Enter on an editable page even when nothing is filled in. The lines below are written only
// if both are empty, so typed text is not overwritten.
bool CEmpPage3::OnEnter(int block)
{
    if (IsReadOnly())
        return false;
    const BlockIds& ids = kBlocks[block];
    if (GetDlgItemText(ids.address[1]).isEmpty() && GetDlgItemText(ids.address[2]).isEmpty()) {
        const QString first = GetDlgItemText(ids.address[0]);
        const CEmpDoc* doc = Doc();
        const BlockIds& other = kBlocks[1 - block];
        // This comparison is case-sensitive; an accepted completion passes it because TypeAhead
        // wrote the candidate's exact text.
        if (!first.isEmpty() && doc && first == doc->GetHomeAddress1()) {
            SetDlgItemText(ids.address[1], doc->GetHomeAddress2());
            SetDlgItemText(ids.address[2], doc->GetHomeAddress3());
        } else if (!first.isEmpty() && first == GetDlgItemText(other.address[0])) {
            SetDlgItemText(ids.address[1], GetDlgItemText(other.address[1]));
            SetDlgItemText(ids.address[2], GetDlgItemText(other.address[2]));
        }
    }
    return true;
}

bool CEmpPage3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int block = 0; block < 2; ++block) {
            if (watched != GetDlgItem(kBlocks[block].address[0]))
                continue;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && OnEnter(block))
                return true;
            // Set before the line edit handles the key, so the textEdited that follows already
            // finds the flag.
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
                m_bJustDeleted = true;
        }
    }
    return CEmpDetailPage::eventFilter(watched, event);
}
