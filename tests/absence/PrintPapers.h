#pragma once

#include <QPageSize>
#include <QTest>

// The papers a window that draws its own pages is printed on, a data row each in the column
// "paper": A4, Letter, A5 and a short 210 by 95 mm.
inline void AddPrintPaperRows()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::newRow("A4") << QPageSize(QPageSize::A4);
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
    QTest::newRow("A5") << QPageSize(QPageSize::A5);
    QTest::newRow("210 x 95 mm") << QPageSize(QSizeF(210, 95), QPageSize::Millimeter, QString(),
                                              QPageSize::ExactMatch);
}
