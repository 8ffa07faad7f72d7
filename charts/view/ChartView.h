#pragma once

#include "ChartBinding.h"
#include "CommandHelpTarget.h"
#include "Printable.h"
#include "View.h"

class CDC;
class CPrintInfo;

// The base view of the workforce charts: a chart window of the charting library covering
// the view, titled with the organisation's name and the command's caption, printed on one
// landscape page through the application's printer. A chart's own initial update calls this
// base first, then counts employees and sets the chart's data and looks through the
// binding, ending with DrawMode = 3.
class CChartView : public CView, public CPrintable, public CCommandHelpTarget
{
    Q_OBJECT
public:
    enum : int
    {
        ID_CHART_PARAMETERS = 32873
    };

    explicit CChartView(QWidget* parent = nullptr);
    ~CChartView() override;

    CChartBinding m_Graph;

    // The caption the view took from the pending caption.
    QString GetCaption() const { return m_strCaption; }
    int GetHelpContext() const { return m_nHelpContext; }
    // False when the library gave no chart window: the view is not opened.
    bool IsCreated() const { return m_Graph.GetHandle() != nullptr; }

    void OnInitialUpdate() override;
    virtual void OnDraw(CDC* pDC);
    // A chart opens large enough to read its title, legend and footnote.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnFilePrint();
    void OnFilePrintPreview();
    // Charts/Parameters: the library's property pages on this chart.
    void OnParameters();

    bool OnCommandHelp(unsigned context) override;
    unsigned OnHelpHitTest() const;

protected:
    void SetHelpContext(int number) { m_nHelpContext = number; }
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nHelpContext = 0;
    bool m_bFitted = false;
    QString m_strCaption;
};

// The look every chart shares.
namespace ChartLook {

// ToolStat with count 19 from the tool states every chart uses.
void ApplyToolStates(CChartBinding& graph);
// A stored date (year first) shown as dd/mm/yyyy.
QString ReportDateShown(const QString& storedDate);
// Three lines: the department, the location (each with its description unless "<<ALL>>"
// or "<<BLANK>>") and the report date.
QString CriteriaFootnote(const QString& deptCode, const QString& locCode, const QString& reportDate);
// The report date and the analysis level (0 company, 1 department, 2 location).
QString LevelFootnote(const QString& reportDate, int level);

} // namespace ChartLook
