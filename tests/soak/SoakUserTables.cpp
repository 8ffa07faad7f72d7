// The soak user's saves of the Tables menu's own windows: the system parameters and the
// company details, each field moved back and forth, and the code lists a window adds a code
// to and deletes it from, while other users' saves name those codes where a window offers
// them. Each through the menu command a user chooses, every question answered.

#include "SoakUser.h"

#include "BaseList.h"
#include "CodeList.h"
#include "CommandTable.h"
#include "CompanyDetailsMaintSheet.h"
#include "Control.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "PropertySheetEX.h"
#include "SoakRules.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "SystemParametersMaintSheet.h"
#include "TabView.h"
#include "TypedListCtrl.h"
#include "View.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <utility>

namespace {

// The menu's command that opens the view, for the table named when several open one view.
const CommandRow* CommandOf(const QString& view, const QString& table)
{
    for (const CommandRow& row : CommandTable::Rows())
        if (row.view && view == QLatin1String(row.view) &&
            (view != QLatin1String("CTabView") ||
             (row.pendingTable && QString::fromLatin1(row.pendingTable).compare(QLatin1Char('[') + table + QLatin1Char(']'),
                                                                                Qt::CaseInsensitive) == 0)))
            return &row;
    return nullptr;
}

const CommandRow* CommandCaptioned(const char* caption)
{
    for (const CommandRow& row : CommandTable::Rows())
        if (row.caption && qstrcmp(row.caption, caption) == 0)
            return &row;
    return nullptr;
}

// A text field's other value: the user's two values in turn.
QString OtherValue(const QString& now, int user)
{
    const QString first = QStringLiteral("S%1a").arg(user);
    return now == first ? QStringLiteral("S%1b").arg(user) : first;
}

// The codes of the list window's list as shown.
QStringList ListedCodes(CView* view)
{
    QStringList codes;
    if (auto* tab = dynamic_cast<CTabView*>(view)) {
        for (int i = 0; i < tab->GetListBox()->count(); ++i)
            codes << tab->GetListBox()->item(i)->text();
    } else if (auto* list = dynamic_cast<CCodeList*>(view)) {
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            codes << list->GetListCtrl()->GetCellText(row, 0);
    }
    return codes;
}

// A code list's record dialog (a code and its texts, on a dialog or a sheet's page): the code
// typed into its first empty field, a description into the others, its boxes cleared when it
// goes out of use; OK pressed. Whether OK closed it.
bool TypeCodeRecord(QDialog* dlg, const QString& code, bool outOfUse)
{
    if (outOfUse)
        for (QAbstractButton* box : dlg->findChildren<QAbstractButton*>())
            if (box->isCheckable() && box->isChecked() && box->isVisibleTo(dlg) && box->isEnabled())
                box->click();
    QList<QLineEdit*> empty;
    for (QLineEdit* edit : dlg->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(dlg) && edit->isEnabled() && !edit->isReadOnly() && edit->text().isEmpty() &&
            !qobject_cast<QComboBox*>(edit->parent()) && !qobject_cast<QAbstractSpinBox*>(edit->parent()))
            empty << edit;
    if (empty.isEmpty())
        return false;
    empty.takeFirst()->setText(code);
    for (QLineEdit* edit : empty)
        edit->setText(QStringLiteral("Soak code ") + code);
    if (auto* sheet = dynamic_cast<CPropertySheet*>(dlg))
        return SoakPressOk(sheet);
    if (auto* dialog = dynamic_cast<CDialog*>(dlg)) {
        dialog->RouteCommand(IDOK);
        return !dialog->isVisible();
    }
    return false;
}

} // namespace

const std::vector<SoakCodeList>& SoakCodeLists()
{
    static const std::vector<SoakCodeList> lists = [] {
        std::vector<SoakCodeList> l;
        // The tables of nothing but a list of codes, each in the one window that keeps them.
        for (const CommandRow& row : CommandTable::Rows())
            if (row.view && qstrcmp(row.view, "CTabView") == 0 && row.pendingTable)
                l.push_back({QString::fromLatin1(row.pendingTable).remove(QLatin1Char('[')).remove(QLatin1Char(']')),
                             QStringLiteral("CTabView")});
        // The lists whose record is a code and a few texts.
        for (const auto& [table, view] :
             {std::pair{"v-dept", "CDeptList"}, std::pair{"v-loc", "CLocList"},
              std::pair{"v-qualificationlevel", "CQualLevelList"}, std::pair{"v-qualsubjects", "CQualSubjectList"},
              std::pair{"ValidCostType", "CCostTypeList"},
              std::pair{"ValidAnalysisCode1", "CAnalysisCode1List"}, std::pair{"ValidAnalysisCode2", "CAnalysisCode2List"},
              std::pair{"ValidCourseAction", "CCourseActionList"}, std::pair{"ValidDelegateAction", "CDelegateActionList"},
              std::pair{"ValidBudgetType", "CBudgetTypeList"},
              std::pair{"ValidVRRejectionReason", "CVRRejectionReasonList"},
              std::pair{"ValidVRCostType", "CVRCostTypeList"}, std::pair{"ValidVRAnalysisCode1", "CVRAnalysisCode1List"},
              std::pair{"ValidVRAnalysisCode2", "CVRAnalysisCode2List"}})
            l.push_back({QLatin1String(table), QLatin1String(view)});
        l.push_back({QStringLiteral("validPersonnelAction"), QStringLiteral("CPersonnelActionList"), true});
        return l;
    }();
    return lists;
}

bool SoakUser::IsSoakCode(const QString& code)
{
    static const QRegularExpression soak(QStringLiteral("^SK\\d+N\\d+$"));
    return soak.match(code).hasMatch();
}

// The table's window opened from the Tables menu; null, the windows closed, when it did not open.
CView* SoakUser::OpenCodeList(const SoakCodeList& list)
{
    m_messages.clear();
    const CommandRow* command = CommandOf(list.view, list.table);
    if (command)
        m_frame->OnCmdMsg(int(command->id), nullptr);
    CMDIChildWnd* child = m_frame->MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    if (!dynamic_cast<CTabView*>(view) && !dynamic_cast<CCodeList*>(view)) {
        m_app->CloseAllDocuments(true);
        return nullptr;
    }
    return view;
}

// A code of the user's own added to the list through its window's Add, or one of his deleted
// through its Delete, every question answered Yes. Each kind of save in turn: a code added and
// deleted at once on every list of the turn's share, before another user's save names it;
// otherwise, on the absence reasons (which absences name) half the time and on any list else,
// a code added while he has none there, else one of his deleted, so that his codes stand a
// while for other users' saves to name.
void SoakUser::KeepCodeLists()
{
    const std::vector<SoakCodeList>& lists = SoakCodeLists();
    if (!m_options.eachInTurn) {
        const auto reasons = std::find_if(lists.begin(), lists.end(),
                                          [](const SoakCodeList& l) { return l.table == QLatin1String("v-absreas"); });
        const SoakCodeList& list = reasons != lists.end() && std::bernoulli_distribution(0.5)(m_random)
                                       ? *reasons
                                       : lists.at(std::uniform_int_distribution<size_t>(0, lists.size() - 1)(m_random));
        CView* view = OpenCodeList(list);
        if (!view)
            return;
        QStringList own;
        for (const QString& code : ListedCodes(view))
            if (code.startsWith(QStringLiteral("SK%1N").arg(m_options.user)))
                own << code;
        m_app->CloseAllDocuments(true);
        if (own.isEmpty())
            CodeListSave(list, QString());
        else
            CodeListSave(list, own.at(std::uniform_int_distribution<qsizetype>(0, own.size() - 1)(m_random)));
        return;
    }
    const int turn = m_codeListTurn++;
    for (size_t i = 0; i < lists.size(); ++i)
        if (int(i % kEachTurns) == turn % kEachTurns) {
            const QString added = CodeListSave(lists.at(i), QString());
            if (!added.isEmpty())
                CodeListSave(lists.at(i), added);
        }
}

QString SoakUser::CodeListSave(const SoakCodeList& list, const QString& deleting)
{
    CView* view = OpenCodeList(list);
    if (!view)
        return {};
    const QString code = deleting.isEmpty() ? QStringLiteral("SK%1N%2").arg(m_options.user).arg(m_saves + 1) : deleting;
    SoakEntry entry = NewEntry(deleting.isEmpty() ? QStringLiteral("code new") : QStringLiteral("code delete"));
    entry.person = list.table;
    entry.from = code;
    const size_t thrown = SoakThrownCount();
    auto* tab = dynamic_cast<CTabView*>(view);
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the list stands
    if (!deleting.isEmpty()) {
        // The code chosen in the list, Delete pressed and its questions answered Yes.
        if (tab) {
            const QList<QListWidgetItem*> found = tab->GetListBox()->findItems(code, Qt::MatchExactly);
            if (!found.isEmpty())
                tab->GetListBox()->setCurrentItem(found.first());
        } else if (auto* codes = dynamic_cast<CCodeList*>(view)) {
            for (int row = 0; row < codes->GetListCtrl()->GetRowCount(); ++row)
                if (codes->GetListCtrl()->GetCellText(row, 0) == code)
                    codes->GetListCtrl()->SelectRow(row);
        }
        m_goingOn = true;
        Timed(entry, [&] {
            if (tab)
                tab->OnDelete();
            else
                view->OnCmdMsg(CBaseList::IDC_DELETE, nullptr);
            return !ListedCodes(view).contains(code);
        });
        m_goingOn = false;
    } else {
        // Only the first window is answered: one the program puts up again after a refusal is
        // cancelled, as the user gives up.
        bool answered = false;
        const SoakOnEveryModal answer([&](QDialog* dlg) {
            if (std::exchange(answered, true))
                return;
            if (auto* value = dynamic_cast<CEnterValueDlg*>(dlg)) {
                SoakSetText(value, CEnterValueDlg::IDC_VALUE, code);
                value->RouteCommand(IDOK);
            } else if (dynamic_cast<CDialog*>(dlg) || dynamic_cast<CPropertySheet*>(dlg)) {
                TypeCodeRecord(dlg, code, list.addedOutOfUse);
            }
        });
        Timed(entry, [&] {
            if (tab)
                tab->OnAdd();
            else
                view->OnCmdMsg(CBaseList::IDC_ADD, nullptr);
            return ListedCodes(view).contains(code);
        });
    }
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
    return entry.outcome == SoakEntry::Outcome::Stored ? code : QString();
}

// The system parameters' sheet and the company details' from the Tables menu, every field
// they show moved to its other value (each box ticked or cleared, each number one on or back,
// each text the user's other one), the sheet standing a moment while other users may save it,
// then OK. A payroll the parameters' save took out of use is put back in use by a second save
// at once: the payroll's saves are refused while it is out of use.
void SoakUser::ChangeOneRowTables()
{
    enum Pass
    {
        Parameters,
        PayrollBack,
        Company
    };
    bool payrollOff = false;
    for (const Pass pass : {Parameters, PayrollBack, Company}) {
        if (pass == PayrollBack && !payrollOff)
            continue;
        const bool parameters = pass != Company;
        SoakEntry entry =
            NewEntry(parameters ? QStringLiteral("system parameters") : QStringLiteral("company details"));
        const CommandRow* command =
            CommandCaptioned(parameters ? "System Parameters" : "Company Details Maintenance");
        if (!command)
            return;
        const size_t thrown = SoakThrownCount();
        const auto flip = [](CPropertyPage* page, int id) {
            if (auto* box = qobject_cast<QAbstractButton*>(FindControl(page, id)); box && box->isEnabled())
                box->click();
        };
        const auto other = [this](CPropertyPage* page, int id) {
            SoakSetText(page, id, OtherValue(GetWindowText(FindControl(page, id)), m_options.user));
        };
        bool shown = false;
        const SoakOnEveryModal answer([&](QDialog* dlg) {
            auto* sheet = dynamic_cast<CPropertySheet*>(dlg);
            if (!sheet)
                return;
            shown = true;
            const auto show = [sheet](CPropertyPage* page) {
                sheet->SetActivePage(page);
                QCoreApplication::processEvents();
                return page;
            };
            auto* system = dynamic_cast<CSystemParametersMaintSheet*>(sheet);
            if (system && pass == PayrollBack) {
                CPropertyPage* personnel = show(system->m_pPersonnel);
                if (auto* payroll = qobject_cast<QAbstractButton*>(FindControl(personnel, CSystemParametersPersonnelPage::IDC_PAYROLL));
                    payroll && !payroll->isChecked())
                    flip(personnel, CSystemParametersPersonnelPage::IDC_PAYROLL);
                entry.from = GetWindowText(FindControl(show(system->m_pAbsences), CSystemParametersAbsencesPage::IDC_HOLIDAYS));
            } else if (system) {
                CPropertyPage* personnel = show(system->m_pPersonnel);
                flip(personnel, CSystemParametersPersonnelPage::IDC_PAYROLL);
                auto* payroll = qobject_cast<QAbstractButton*>(FindControl(personnel, CSystemParametersPersonnelPage::IDC_PAYROLL));
                payrollOff = payroll && !payroll->isChecked();
                for (const int box : CSystemParametersPersonnelPage::kDiaryBoxes)
                    flip(personnel, box);
                CPropertyPage* absences = show(system->m_pAbsences);
                for (const int id : {CSystemParametersAbsencesPage::IDC_HOLIDAYS, CSystemParametersAbsencesPage::IDC_TRAINING}) {
                    const int days = GetWindowText(FindControl(absences, id)).toInt();
                    const int moved = days % 2 == 0 && days < CSystemParametersAbsencesPage::kMaxWarning ? days + 1 : days - 1;
                    SoakSetText(absences, id, QString::number(moved));
                }
                for (CPropertyPage* analysis : {static_cast<CPropertyPage*>(system->m_pTraining),
                                                static_cast<CPropertyPage*>(system->m_pRecruitment)}) {
                    show(analysis);
                    flip(analysis, CSystemParametersAnalysisPage::IDC_CODE1);
                    flip(analysis, CSystemParametersAnalysisPage::IDC_CODE2);
                }
                entry.from = GetWindowText(FindControl(absences, CSystemParametersAbsencesPage::IDC_HOLIDAYS));
            } else if (auto* company = dynamic_cast<CCompanyDetailsMaintSheet*>(sheet)) {
                CPropertyPage* main = show(company->m_pMain);
                for (const int id : {CCompanyDetailsMainMaintPage::IDC_TELEPHONE, CCompanyDetailsMainMaintPage::IDC_FAX,
                                     CCompanyDetailsMainMaintPage::IDC_EMAIL, CCompanyDetailsMainMaintPage::IDC_WWW})
                    other(main, id);
                CPropertyPage* address = show(company->m_pAddress);
                for (const int id : CCompanyDetailsAddressMaintPage::kLines)
                    other(address, id);
                other(address, CCompanyDetailsAddressMaintPage::IDC_POSTCODE);
                entry.from = GetWindowText(FindControl(main, CCompanyDetailsMainMaintPage::IDC_TELEPHONE));
            }
            QThread::msleep(std::uniform_int_distribution<unsigned>(0, 400)(m_random)); // the sheet stands
            Timed(entry, [sheet] { return SoakPressOk(sheet); });
        });
        m_frame->OnCmdMsg(int(command->id), nullptr);
        if (!shown) {
            m_app->CloseAllDocuments(true);
            continue; // nothing was tried
        }
        Finish(entry, thrown);
        payrollOff = payrollOff && entry.outcome == SoakEntry::Outcome::Stored;
        if (entry.outcome == SoakEntry::Outcome::Stored)
            entry.readBack = ReadBack(parameters ? QStringLiteral("SELECT [AbsenceHolidayWarning] FROM [SystemParameters]")
                                                 : QStringLiteral("SELECT [Telephone] FROM [CompanyDetails]"));
        Log(entry);
        m_app->CloseAllDocuments(true);
        QCoreApplication::processEvents();
    }
}
