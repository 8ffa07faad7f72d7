#pragma once

#include <QPageLayout>

class QPrinter;

// A printer turned for one print or preview of a view that prints across or upright
// whatever the user chose: the turn the user had comes back when this goes, whether the job
// finished, was cancelled at its dialog or failed. Only the turn is given back: a paper the
// user chose in the print dialog's Properties stays chosen.
class CPrinterTurn
{
public:
    CPrinterTurn(QPrinter& printer, QPageLayout::Orientation turn);
    ~CPrinterTurn();
    CPrinterTurn(const CPrinterTurn&) = delete;
    CPrinterTurn& operator=(const CPrinterTurn&) = delete;

    void Turn(QPageLayout::Orientation turn);

private:
    QPrinter& m_printer;
    QPageLayout::Orientation m_users;
};
