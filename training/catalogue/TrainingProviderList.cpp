/*
 * Supplies the code list of training providers with its description: headings, columns, set, SQL
 * and the routine that edits a record. That routine and the two exported functions all go through
 * one helper, which runs the provider sheet on the caller's set in the given mode.
 */
#include "TrainingProviderList.h"

#include "MessageBox.h"
#include "Resources.h"
#include "TrainingProviderMaintSheet.h"
#include "TrainingProviderSet.h"
#include "TypedListCtrl.h"

namespace {

constexpr int IDS_PROVIDER_IN_USE = 195;
constexpr int IDS_PROVIDER_DELETE_QUESTION = 196;

bool RunTrainingProviderSheet(CBaseSet* set, const QString& mode)
{
    // The sheet works on the caller's set and lives only for this call; any way of closing other
    // than OK gives false.
    CTrainingProviderMaintSheet sheet;
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

CodeListSpec ProviderListSpec()
{
    CodeListSpec spec;
    spec.helpId = CTrainingProviderList::HELP_ID;
    spec.headings = QStringLiteral("Provider Name               ,In Use,");
    // Begins at the table name, without SELECT, and takes the provider's name as its parameter.
    spec.selectSql = QStringLiteral("ValidTrainingProvider WHERE Provider = ?");
    spec.makeSet = [] { return std::make_unique<CTrainingProviderSet>(); };
    // In the order of the headings above.
    spec.columns = {CodeColumn(&CTrainingProviderSet::m_Provider, CTypedListCtrl::kString),
                    CodeColumn(&CTrainingProviderSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = &RunTrainingProviderSheet;
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("ValidTrainingProvider"), LoadResString(IDS_PROVIDER_IN_USE));
    spec.deleteQuestion = LoadResString(IDS_PROVIDER_DELETE_QUESTION);
    return spec;
}

} // namespace

bool AddTrainingProvider(CBaseSet* set)
{
    return RunTrainingProviderSheet(set, QStringLiteral("ADD"));
}

bool EditTrainingProvider(CBaseSet* set)
{
    return RunTrainingProviderSheet(set, QStringLiteral("UPDATE"));
}

CTrainingProviderList::CTrainingProviderList(QWidget* parent) : CCodeList(ProviderListSpec(), parent) {}
