#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One letter to merge.
struct CVRMailMergeItem
{
    QString TemplateName; // the action's [DocTemplate]
    long ApplicantID = -1;
    long ActionID = -1;
};

// The letters of one Produce command grouped by template: the names in the order first met
// (compared exactly), each with its letters in the order added.
class CVRMailMergeItemList
{
public:
    void Add(const CVRMailMergeItem& item);
    const QStringList& TemplateNames() const { return m_names; }
    QList<CVRMailMergeItem> Items(const QString& templateName) const;

private:
    QStringList m_names;
    QList<QList<CVRMailMergeItem>> m_items;
};

// Reads each action's letter and opens one Mail Merge window per template with its letters.
// An action that cannot be read ends the command before any window opens.
void ProduceMailMergeLetters(const QList<long>& actionIds);
