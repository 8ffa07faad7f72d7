#pragma once

#include <QString>
#include <QStringList>

// The values a chart's parameter dialog confirmed, read once by the chart view that its
// command opens right after. One set per chart kind lives for the whole run; a dialog
// fills it only when it closes with OK.
struct CChartParameters
{
    QString reportDate; // stored form, yyyy-mm-dd 00:00:00
    QString deptCode;
    QString locCode;
    int level = 0; // 0 company, 1 department, 2 location
    // The ethnic dialogs' statements.
    QString chartStatement;
    QString companyStatement;
    QString levelStatement;
    // The age dialog's bands, in order.
    QStringList bandStatements;
    QStringList bandLabels;
};

// The parameter dialogs by their template number (305 to 314).
CChartParameters& ChartParameters(int dialogId);
