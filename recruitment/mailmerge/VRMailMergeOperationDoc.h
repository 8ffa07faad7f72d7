#pragma once

#include "Document.h"
#include "VRMailMergeItemList.h"

#include <QSet>
#include <QStringList>
#include <memory>

class CVRApplicant;
class CVRMergeDataFile;
class CVRVacancy;
class QTemporaryDir;

// One mail merge of the letters of one standard recruitment document: the data file of the
// letters, the template merged with it, the result opened for review or printed, and the
// letters marked afterwards. Only the letters that went into the data file are marked; the
// user is told of any left out, which stay in the queue.
class CVRMailMergeOperationDoc : public CDocument
{
public:
    CVRMailMergeOperationDoc();
    ~CVRMailMergeOperationDoc() override;

    QString m_strTemplateName;
    long m_nItems = 0;
    bool m_bPrintDirectly = false;
    QString m_strDataFilePath;
    QList<CVRMailMergeItem> m_items;
    bool m_bMarkProduced = true;
    bool m_bFinished = false;

    // Opens a new Mail Merge window with the letters; null when none opened.
    static CVRMailMergeOperationDoc* StartOperation(const QList<CVRMailMergeItem>& items);

    bool OnNewDocument() override;
    void OnCloseDocument() override;
    bool CanCloseFrame(CMDIChildWnd* frame) override;

    void ClearItems();
    void AddItem(const CVRMailMergeItem& item);

    // The header and a record per letter (realData), or one record of "XXXXX" values. A
    // letter whose applicant or vacancy is missing is left out. False when the file cannot
    // be written, with the file and the system's reason in reason.
    bool WriteMergeFile(const QString& path, bool realData, QString* reason = nullptr);
    void WriteMergeRecord(CVRMergeDataFile& file, const CVRApplicant& applicant, const CVRVacancy& vacancy);

    // Writes the data file, merges the template with it and opens the result or prints it.
    bool Produce();
    // Whether the last Produce was stopped by the user's Cancel of the letters' conversion
    // for printing: nothing was printed, and nothing went wrong.
    bool PrintCancelled() const { return m_bPrintCancelled; }
    // Discards the run: the merged document, its folder and the data file.
    void Release();
    // State 1 (or 0 when not marked as produced) for each letter the last run wrote.
    void MarkItems();

    // The letters of the last run that were written, by action id.
    const QSet<long>& WrittenActions() const { return m_written; }
    // The merged document of the last run; empty when none.
    const QString& MergedDocumentPath() const { return m_strMergedPath; }
    // The copy of the last run's letters opened for review; empty when they were printed.
    const QString& ReviewCopyPath() const { return m_strReviewPath; }

    // What a merged PDF is printed with: the letters' print command of the settings, as the
    // documents merge prints; the file is its last argument.
    static QStringList PrintCommand();

private:
    bool MergeTemplate();
    bool ShowOrPrint();
    void ReportLeftOut() const;
    // Names the letters of m_notWaiting, saying what was not done to them.
    void ReportNotWaiting(const QString& what) const;
    static QString LetterName(const CVRMailMergeItem& item);

    std::unique_ptr<QTemporaryDir> m_workFolder;
    bool m_bPrintCancelled = false;
    QString m_strMergedPath;
    int m_nMergedLetters = 0; // one page each at least
    QString m_strReviewPath;
    QSet<long> m_written;
    // The letters left out of the merge, or not marked after it, because another user had
    // produced or deleted them meanwhile: applicant and action, as the user is told.
    QStringList m_notWaiting;
};

// The folder's "VRMerge.txt" that templates are edited against.
QString GetRecruitmentMergeFilePath();
bool WriteRecruitmentTemplateMergeFile(const QString& path, QString* reason = nullptr);
