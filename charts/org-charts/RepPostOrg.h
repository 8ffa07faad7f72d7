#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"

#include <QList>
#include <QVariant>
#include <vector>

class COrgChartFile;

// Export Post Organisation Chart: every place of every post below a start post, depth
// first, each line pointing to the line of the post it reports to, with the place's holder
// or a vacancy word, as a comma-delimited file for an organisation-charting program.
class CRepPostOrg : public CFormView, public CCommandHelpTarget
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 353,
        IDC_START_POST = 1555,
        IDC_EMPLOYEE_NAMES = 1554,
        IDC_EXPORT = 1212,
        IDC_CLOSE = 8,
    };
    explicit CRepPostOrg(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnExport();
    bool OnCommandHelp(unsigned context) override;

    QString m_strStartPost;

private:
    struct Post
    {
        QString keyfield;
        QString reportsTo;
        int number = 0;
        int shares = 0;
    };
    struct Place
    {
        QString post;
        int line = 0;
    };
    // The posts of a statement on [v-position]; a refused statement gives none (shown).
    QList<Post> OpenPosts(const QString& condition, const std::vector<QVariant>& values = {});
    QList<Post> OpenChildPosts(const QString& keyfield);
    // The names of the post's current holders, by employee id.
    QStringList Holders(const QString& keyfield);
    void WritePlaces(const Post& post, bool startPost, bool names, COrgChartFile& file);

    QList<Place> m_places;
    int m_line = 0;
    bool m_failed = false;
};
