/*
 * Writes the posts below a chosen post as numbered text lines, one for each place. OnExport reads
 * the top posts, asks for the file, then walks down the tree with a stack of its own. WritePlaces
 * numbers the places and looks up the parent's line in m_places, so a parent has to be written
 * before its children. A failed read sets m_failed and lets the walk go on; the file is then
 * dropped at Close.
 */
#include "RepPostOrg.h"

#include "BaseSet.h"
#include "DataExchange.h"
#include "EmployeeJobSet.h"
#include "Help.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "OrgChartFile.h"
#include "OrganisationName.h"
#include "PendingCaption.h"
#include "PostSet.h"
#include "StandardExchange.h"
#include "WaitCursor.h"

#include <QSet>

namespace {

// Serves both as the combo's first entry and as the value OnExport compares the choice with, so
// the two cannot differ.
const QLatin1String kMostSeniorPost("<<Most Senior Post>>");

} // namespace

CRepPostOrg::CRepPostOrg(QWidget* parent) : CFormView(IDD, parent)
{
    SetHelpId(IDD);
    OnCommand(IDC_EXPORT, &CRepPostOrg::OnExport);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

void CRepPostOrg::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    ResizeParentToFit(false);
    CFormView::OnInitialUpdate();
    auto* combo = GetDlgItem<CLookupCombo>(IDC_START_POST);
    CPostSet posts;
    combo->FillFromRecordset(posts, &posts.m_keyfield, -1, QString(), false, true);
    BindNoColumn(combo);
    combo->insertItem(0, kMostSeniorPost);
    combo->setCurrentIndex(0);
}

void CRepPostOrg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_START_POST, m_strStartPost);
}

bool CRepPostOrg::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : HID_BASE_RESOURCE + unsigned(IDD));
    return true;
}

QList<CRepPostOrg::Post> CRepPostOrg::OpenPosts(const QString& condition, const std::vector<QVariant>& values)
{
    QList<Post> posts;
    CPostSet set;
    set.m_params = values;
    // Siblings in key order, as the original database returned a keyed table, so that both
    // engines write the same file.
    if (!OpenSet(QStringLiteral("[v-position] WHERE ") + condition + QStringLiteral(" ORDER BY [keyfield]"), &set,
                 CRecordset::snapshot, CRecordset::readOnly)) {
        m_failed = true;
        return posts;
    }
    for (; !set.IsEOF(); set.MoveNext())
        posts.append(Post{set.m_keyfield, set.m_reportsto, set.m_number, set.m_shares});
    return posts;
}

QList<CRepPostOrg::Post> CRepPostOrg::OpenChildPosts(const QString& keyfield)
{
    return OpenPosts(QStringLiteral("[v-position].ReportsTo = ?"), {keyfield});
}

QStringList CRepPostOrg::Holders(const QString& keyfield)
{
    // Every holder keeps his place, so that a held place never reads as vacant; the name of
    // one the user may not see is withheld.
    QStringList names;
    CEmployeeJobSet holders;
    CEmployeeJobSet::OpenPostHolders(keyfield, holders);
    CEmployeeJobSet visible;
    CEmployeeJobSet::OpenPostHolders(keyfield, visible, true);
    // An empty list would make the places read as vacant; setting m_failed keeps such a file from
    // being committed.
    if (!holders.IsOpen() || !visible.IsOpen()) {
        m_failed = true;
        return names;
    }
    QSet<long> named;
    for (; !visible.IsEOF(); visible.MoveNext())
        named.insert(visible.m_empid);
    for (; !holders.IsEOF(); holders.MoveNext())
        names << (named.contains(holders.m_empid)
                      ? QStringLiteral("\"%1 %2\"").arg(holders.m_FirstName, holders.m_Surname)
                      : QStringLiteral("\"<<RESTRICTED>>\""));
    return names;
}

void CRepPostOrg::WritePlaces(const Post& post, bool startPost, bool names, COrgChartFile& file)
{
    const QStringList holders = names ? Holders(post.keyfield) : QStringList();
    // 0 is the number of the Company line, from which the start post hangs even when it reports to
    // another post in the database.
    QString reportsTo = QStringLiteral("0");
    if (!startPost && !post.reportsTo.isEmpty()) {
        reportsTo.clear();
        // The first match is the parent's lowest line, so the children of a post with several
        // places point to its first place. Without a match the column stays empty.
        for (const Place& place : m_places) {
            if (place.post == post.reportsTo) {
                reportsTo = QString::number(place.line);
                break;
            }
        }
    }
    // A number of 2 with 2 shares gives 4 lines. With names wanted and 3 holders, the first three
    // lines name them and the fourth reads "Vacant Job Share".
    const int places = post.number * post.shares;
    for (int k = 0; k < places; ++k) {
        ++m_line;
        m_places.append(Place{post.keyfield, m_line});
        QString employee;
        if (names) {
            if (k < holders.size())
                employee = holders[k];
            else
                employee = post.shares <= 1 ? QStringLiteral("\"Vacant\"") : QStringLiteral("\"Vacant Job Share\"");
        }
        file.Write(QString::number(m_line) + QLatin1Char(',') + reportsTo + QStringLiteral(",\"") + post.keyfield +
                   QStringLiteral("\",") + employee);
        file.EndLine();
    }
}

void CRepPostOrg::OnExport()
{
    const bool names = IsDlgButtonChecked(IDC_EMPLOYEE_NAMES) != 0;
    m_failed = false;
    // Read before the file is asked for, so that nothing is opened when there is no top post.
    const QList<Post> top = OpenPosts(QStringLiteral("([v-position].ReportsTo IS NULL OR [v-position].ReportsTo = ' ')"));
    if (top.isEmpty()) {
        if (!m_failed)
            AfxMessageBox(QStringLiteral("Cannot determine the most senior post.  Export cannot continue"),
                          MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const QString path = COrgChartFile::AskDestination(QStringLiteral("Export Organisation Chart Data"),
                                                       QStringLiteral("Post Organisation Chart"), this);
    if (path.isEmpty())
        return;
    COrgChartFile file;
    if (!file.Open(path))
        return;
    QStringList cycles;
    {
        CWaitCursor wait;
        UpdateData(true);
        m_places.clear();
        m_line = 0;
        file.Write(QStringLiteral("Post ID,Reports To ID,Post,Employee"));
        file.EndLine();
        file.Write(QStringLiteral("0,,Company,") + GetOrganisationName());
        file.EndLine();
        // Of several top posts this takes the one with the lowest keyfield, since OpenPosts sorts
        // by it.
        if (m_strStartPost == kMostSeniorPost)
            m_strStartPost = top.first().keyfield;

        // Depth first, each post before the posts that report to it; siblings in the order
        // the database gives them. A post met again on its own way down is a reporting
        // cycle: it is cut there and reported.
        struct Level
        {
            QList<Post> posts;
            qsizetype next = 0;
        };
        QList<Level> stack{Level{OpenPosts(QStringLiteral("[v-position].keyfield = ?"), {m_strStartPost})}};
        // Kept the same length as stack: the last entry is the parent of the posts in the last
        // level. The empty entry at index 0 stands above the start post and is not compared.
        QStringList ancestors{QString()};
        bool first = true;
        while (!stack.isEmpty()) {
            Level& level = stack.last();
            if (level.next >= level.posts.size()) {
                stack.removeLast();
                ancestors.removeLast();
                continue;
            }
            // A copy, since the append to stack below may move the levels in memory. next moves on
            // at once, so the walk resumes at the following sibling.
            const Post post = level.posts[level.next++];
            qsizetype seen = ancestors.size() - 1;
            while (seen > 0 && ancestors[seen].compare(post.keyfield, Qt::CaseInsensitive) != 0)
                --seen;
            if (seen > 0) {
                // With ancestors holding the empty entry, A and B, meeting A again gives seen = 1
                // and the text "Posts A > B > A".
                const QStringList loop = ancestors.mid(seen);
                cycles << QStringLiteral("Posts ") + loop.join(QStringLiteral(" > ")) + QStringLiteral(" > ") +
                              post.keyfield;
                continue;
            }
            WritePlaces(post, first, names, file);
            first = false;
            stack.append(Level{OpenChildPosts(post.keyfield)});
            ancestors.append(post.keyfield);
        }
        // Covers a failed read and a failed commit alike, so Finish reports completion only for a
        // file put in its place.
        m_failed = !file.Close(m_failed);
    }
    COrgChartFile::Finish(m_failed, QStringLiteral("Post organisational chart export complete."), cycles);
}
