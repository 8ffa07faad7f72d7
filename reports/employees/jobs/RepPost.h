#pragma once

#include "RepHistory.h"

// "Post Details Report": post by post, the employees who hold each post today or, with the
// post history, whose job in it started on or after a date or is still open.
class CRepPost : public CRepHistory
{
    Q_OBJECT
public:
    explicit CRepPost(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 351,
        IDC_POST_HISTORY = 1552,
        IDC_INACTIVE_POSTS = 1553
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // What both post reports write under their titles on the first page: the date of the
    // report and whether inactive posts are in.
    static QString PostCriteria(bool inactive);
    // A post report's heading, with its In Use column when inactive posts are included.
    static QString PostHeading(const QString& columns, bool inactive);
    // The statement of the posts the post reports list, in name order.
    static QString PostsStatement(bool inactive);

private:
    void WritePostDetails(CDC* pDC, CPrintInfo* pInfo);
};
