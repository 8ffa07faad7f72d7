#pragma once

#include "ApplicationPrinter.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

// The papers a window that draws its own pages is printed on: A4, Letter, A5, a short 210 by
// 95 mm and a narrow 130 by 200 mm.
inline QList<std::pair<QString, QPageSize>> PrintPapers()
{
    return {{QStringLiteral("A4"), QPageSize(QPageSize::A4)},
            {QStringLiteral("Letter"), QPageSize(QPageSize::Letter)},
            {QStringLiteral("A5"), QPageSize(QPageSize::A5)},
            {QStringLiteral("210 x 95 mm"), QPageSize(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch)},
            {QStringLiteral("130 x 200 mm"), QPageSize(QSizeF(130, 200), QPageSize::Millimeter, QString(), QPageSize::ExactMatch)}};
}

// Each paper upright and turned as Print Setup turns it, a data row each in the columns
// "paper" and "turned".
inline void AddPrintPaperRows()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("turned");
    for (const auto& [name, paper] : PrintPapers()) {
        QTest::newRow(qPrintable(name)) << paper << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" turned"))) << paper << true;
    }
}

// The printer as Print Setup leaves it for the row's paper and turn.
inline void SetUpPrintPaper(QPrinter& printer, const QPageSize& paper, bool turned)
{
    printer.setPageSize(paper);
    printer.setPageOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// What print() gives, printed with the program's printer set up for the row's paper and turn;
// the printer has its own layout back afterwards, for the next row.
template <class Print> auto PrintedOnPaper(const QPageSize& paper, bool turned, Print print)
{
    QPrinter& printer = ApplicationPrinter();
    const QPageLayout saved = printer.pageLayout();
    SetUpPrintPaper(printer, paper, turned);
    const auto printed = print();
    printer.setPageLayout(saved);
    return printed;
}
