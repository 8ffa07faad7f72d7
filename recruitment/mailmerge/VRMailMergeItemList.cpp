#include "VRMailMergeItemList.h"

#include "RecruitmentRules.h"
#include "VRApplicantAction.h"
#include "VRMailMergeOperationDoc.h"
#include "WaitCursor.h"

void CVRMailMergeItemList::Add(const CVRMailMergeItem& item)
{
    qsizetype at = m_names.indexOf(item.TemplateName);
    if (at < 0) {
        m_names << item.TemplateName;
        m_items.append(QList<CVRMailMergeItem>());
        at = m_names.size() - 1;
    }
    m_items[at].append(item);
}

QList<CVRMailMergeItem> CVRMailMergeItemList::Items(const QString& templateName) const
{
    const qsizetype at = m_names.indexOf(templateName);
    return at < 0 ? QList<CVRMailMergeItem>() : m_items[at];
}

void ProduceMailMergeLetters(const QList<long>& actionIds)
{
    CVRMailMergeItemList list;
    {
        CWaitCursor wait;
        CRecruitmentRules rules;
        for (long id : actionIds) {
            CVRApplicantAction action;
            if (!rules.LoadApplicantAction(id, action))
                return;
            list.Add({action.DocTemplate, action.ApplicantID, action.ID});
        }
    }
    for (const QString& name : list.TemplateNames())
        CVRMailMergeOperationDoc::StartOperation(list.Items(name));
}
