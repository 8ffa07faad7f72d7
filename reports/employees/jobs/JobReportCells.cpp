/*
 * Turns stored values into cell text for the reports' rows, so that date layout, hidden pay and
 * repeated names are decided in one place. The functions keep no state: a report asks
 * JobReportPayHidden once and passes the answer to the grade and amount cells.
 */
#include "JobReportCells.h"

#include "BaseView.h"
#include "DateFunctions.h"
#include "HistoryRecordDlg.h"
#include "ReportFile.h"

#include <QDate>

QString JobReportDate(const QString& stored)
{
    const QString day = stored.trimmed().left(10);
    if (day.size() < 10 || day == kEmptyStoredDate.left(10))
        return QString();
    // Picks the parts by position from yyyy-mm-dd: 2024-03-09 gives 09/03/2024.
    return day.mid(8, 2) + QLatin1Char('/') + day.mid(5, 2) + QLatin1Char('/') + day.left(4);
}

bool JobReportPayHidden()
{
    return CHistoryRecordDlg::IsPayHidden();
}

QString JobReportGrade(const QString& grade, bool hidden)
{
    return hidden ? CHistoryRecordDlg::kHiddenPay : CReportFile::Text(grade);
}

QString JobReportAmount(double pay, bool hidden, bool exporting)
{
    // Tested before the export case, so an exported file does not carry hidden amounts either.
    if (hidden)
        return CHistoryRecordDlg::kHiddenPay;
    if (exporting)
        return QString::number(pay, 'f', 2);
    return CBaseView::FormatCurrency(pay, true);
}

QStringList JobReportEmployeeCells(long empid, const QString& surname, const QString& firstname,
                                   bool repeated)
{
    const QString hide = repeated ? QString(QChar(0x00AC)) : QString();
    return {hide + QStringLiteral("~") + QString::number(empid),
            hide + CReportFile::Text(surname + QLatin1Char(',') + firstname)};
}

QString JobReportToday()
{
    return QDateToStoredDate(QDate::currentDate());
}
