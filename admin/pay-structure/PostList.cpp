/*
 * Supplies the generic code list with what it needs to show, edit and delete rows of [v-position],
 * and implements the dialog for one post. The list calls the record function of the spec, which
 * hands the recordset and the mode to the dialog. TransferRecord then copies between recordset and
 * dialog members, and DoDataExchange between members and controls, where the input is also
 * checked.
 */
#include "PostList.h"

#include "ColumnKind.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "PostSet.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <tuple>

namespace {
CodeListSpec PostListSpec()
{
    CodeListSpec spec;
    spec.helpId = CPostDlg::IDD;
    spec.headings = QStringLiteral("Post                        ,Positions,");
    spec.selectSql = QStringLiteral("[v-position] where [v-position].keyfield = ?");
    spec.makeSet = [] { return std::make_unique<CPostSet>(); };
    spec.columns = {CodeColumn(&CPostSet::m_keyfield, CTypedListCtrl::kString),
                    CodeColumn(&CPostSet::m_number, CTypedListCtrl::kNumber)};
    spec.reinsertOnUpdate = true;
    // The dialog works directly on the caller's recordset, so the set must outlive the modal loop.
    // The result is true only when the dialog ends with IDOK.
    spec.record = [](CBaseSet* set, const QString& mode) {
        CPostDlg dlg;
        dlg.m_strMode = mode;
        dlg.m_pSet = set;
        return dlg.DoModal() == IDOK;
    };
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-position"), QStringLiteral("This post is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this post ?");
    return spec;
}

// Refuses an input with its own message. The control is named before Fail, which abandons the
// exchange, so that the focus can return to the faulty field.
void Refuse(CDataExchange* pDX, int nIDC, const QString& message)
{
    AfxMessageBox(message, MB_OK);
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}
} // namespace

CPostList::CPostList(QWidget* parent) : CCodeList(PostListSpec(), parent) {}

CPostDlg::CPostDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CPostDlg::InitRecordDialog()
{
    CPostSet posts;
    auto* reportsTo = GetDlgItem<CLookupCombo>(IDC_REPORTSTO);
    reportsTo->FillFromRecordset(posts, &posts.m_keyfield, 0, QStringLiteral("[v-position]"), true, true);
    BindCodeColumn(reportsTo, QStringLiteral("v-position"), QStringLiteral("ReportsTo"));
}

void CPostDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_POST, m_strPost);
    DDV_MaxChars(pDX, m_strPost, 50);
    DDX_CBString(pDX, IDC_REPORTSTO, m_strReportsTo);
    DDV_MaxChars(pDX, m_strReportsTo, 50);
    DDX_Text(pDX, IDC_POSITIONS, m_nPositions);
    DDX_Text(pDX, IDC_SHARES, m_nShares);
    DDX_Check(pDX, IDC_INUSE, m_nInUse);
    // The checks below concern typed input only; a stored post is displayed even if it would not
    // pass them.
    if (!pDX->m_bSaveAndValidate)
        return;
    DDV_Required(pDX, IDC_POST, QStringLiteral("Post name must be entered."));
    DDV_NoInvalidChars(pDX, IDC_POST, m_strPost, 187);
    // Zero positions is accepted, whereas zero shares is refused below: the capacity of a post is
    // positions times shares.
    if (m_nPositions < 0)
        Refuse(pDX, IDC_POSITIONS, QStringLiteral("Number of posts must be equal to or greater than zero."));
    if (m_nShares <= 0)
        Refuse(pDX, IDC_SHARES, QStringLiteral("Number of shares must be greater than zero."));
    // The most each holds is its column's.
    CDatabase* db = CKybApp::instance() ? CKybApp::instance()->GetDatabase(false) : nullptr;
    // Limits each number to what its database column can store. If an integer column holds at most
    // 32767, for example, 40000 is refused here with the allowed range instead of failing when the
    // row is written.
    for (const auto& [id, value, column] : {std::tuple{int(IDC_POSITIONS), m_nPositions, "number"},
                                            std::tuple{int(IDC_SHARES), m_nShares, "shares"}}) {
        const ColumnKind kind = db ? db->columnKind(QStringLiteral("v-position"), QLatin1String(column)) : ColumnKind();
        if (kind.kind == ColumnKind::Integer && value > kind.most) {
            pDX->PrepareEditCtrl(id);
            DDV_MinMaxInt(pDX, value, id == IDC_SHARES ? 1 : 0, int(kind.most));
        }
    }
}

bool CPostDlg::TransferRecord(bool save)
{
    auto* set = static_cast<CPostSet*>(m_pSet);
    if (!save) {
        m_strPost = set->m_keyfield;
        m_strReportsTo = set->m_reportsto;
        m_nPositions = set->m_number;
        m_nShares = set->m_shares;
        m_nInUse = set->m_inuse ? 1 : 0;
        return UpdateData(false);
    }
    // A failed check leaves the recordset untouched, because the members are copied to it only
    // after validation.
    if (!UpdateData(true))
        return false;
    set->m_keyfield = m_strPost;
    set->m_reportsto = m_strReportsTo;
    set->m_number = m_nPositions;
    set->m_shares = m_nShares;
    set->m_inuse = m_nInUse != 0;
    return true;
}

void CPostDlg::LockKeyFields()
{
    // The name is the key by which a post is found, so it becomes read-only and the focus moves to
    // the next field.
    GetDlgItem<QLineEdit>(IDC_POST)->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_REPORTSTO));
}
