#include "DynDesigner.h"

#include "CodeReferences.h"
#include "Control.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DialogBuilder.h"
#include "DynEdit.h"
#include "DynPropSheet.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "Exchange.h"
#include "KybApp.h"
#include "MaskedDesignedField.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "RecordConflict.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "ValueLimits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <map>
#include <sqlext.h>

// Draws the tracker above the window's controls; the mouse passes through it.
class CDynDesigner::Overlay : public QWidget
{
public:
    Overlay(QWidget* window, const CDynRectTracker& tracker) : QWidget(window), m_tracker(tracker)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_tracker.Draw(painter);
    }

private:
    const CDynRectTracker& m_tracker;
};

CDynDesigner::CDynDesigner(QWidget* window, int dialogId) : m_pWindow(window), m_nDialogId(dialogId)
{
    m_font = DialogFont(8);
    m_dropTarget.Register(window);
    window->installEventFilter(this);
    m_pOverlay = new Overlay(window, m_tracker);
    m_pOverlay->hide();
    LoadUserDefControls(dialogId);
}

CDynDesigner::~CDynDesigner()
{
    watchDeleteKey(false);
    if (DesignerState::DesignedWindow() == m_pWindow)
        DesignerState::SetDesignedWindow(nullptr);
}

void CDynDesigner::LoadUserDefControls(int dialogId)
{
    m_nDialogId = dialogId;
    m_controls.clear();
    QByteArray field;
    const bool read = CDynUserDef::LoadLayout(dialogId, field);
    m_bLayoutRead = read;
    m_bLayoutFound = read && !field.isEmpty();
    m_layoutAsRead = field;
    bool anyTemplate = false;
    for (const DynControlRecord& record : DynControlRecord::ParseLayout(field)) {
        if (auto control = CDynControl::Make(record.type, record)) {
            anyTemplate = anyTemplate || record.templateId != 0;
            m_controls.push_back(std::move(control));
        }
    }
    // A window whose layout only adds controls needs its template controls only to design.
    m_bTakeOverTemplate = !m_bLayoutFound || anyTemplate || DesignerState::DesignerAllowed();
    m_layoutAtDesignStart = layoutBytes();
}

QRect CDynDesigner::DesignedArea() const
{
    QRect area;
    for (const auto& c : m_controls) {
        const DynControlRecord& r = c->m_rec;
        if (!r.visible)
            continue;
        if (r.templateId != 0) {
            // Placed by the designer; one never moved stays where its template puts it.
            if (r.changed)
                area |= QRect(r.left, r.top, r.width, r.height);
        } else if (r.type == DynControlRecord::kCombo) {
            // Closed, a combo box is as high as an edit; its stored height is the open list's.
            area |= QRect(QPoint(r.left, r.top), QSize(r.right - r.left, kClosedComboHeight));
        } else {
            area |= QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        }
    }
    return area;
}

void CDynDesigner::InitDesignedControls()
{
    m_bControlsMade = true;
    const DialogTemplate* t = CResources::Get().FindDialog(m_nDialogId);
    if (t && m_bTakeOverTemplate) {
        int index = 0;
        for (const ControlTemplate& item : t->controls) {
            const int itemIndex = index++;
            QWidget* control = item.id > 0 ? FindControl(m_pWindow, item.id) : nullptr;
            if (!control)
                continue;
            auto stored = std::find_if(m_controls.begin(), m_controls.end(),
                                       [&item](const auto& c) { return c->m_rec.templateId == item.id; });
            if (stored != m_controls.end()) {
                const DynControlRecord& r = (*stored)->m_rec;
                (*stored)->MoveWindow(m_pWindow, QRect(r.left, r.top, r.width, r.height));
            } else if (auto taken = CDynControl::TakeOver(control, item, itemIndex)) {
                m_controls.push_back(std::move(taken));
            }
        }
    }
    for (const auto& c : m_controls) {
        const int type = c->m_rec.type;
        if (c->IsTemplateControl()) {
            if (type == DynControlRecord::kLabel || type == DynControlRecord::kGroupBox)
                c->ApplyProperties(m_pWindow);
        } else {
            c->CreateDesignedControl(m_pWindow, m_font, &m_nNextId, nullptr, false);
            watchEdits(*c);
        }
    }
    setTabOrder();
}

void CDynDesigner::watchEdits(const CDynControl& control)
{
    QWidget* window = control.Window(m_pWindow);
    // Only the user's typing is a change: not the exchange loading the field, nor design.
    const auto edited = [this] {
        if (!m_bLoadingFields && !DesignerState::DesignMode() && m_onFieldEdited)
            m_onFieldEdited();
    };
    if (auto* line = qobject_cast<QLineEdit*>(window))
        connect(line, &QLineEdit::textChanged, this, edited);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(window))
        connect(plain, &QPlainTextEdit::textChanged, this, edited);
    else if (auto* combo = qobject_cast<QComboBox*>(window)) {
        connect(combo, &QComboBox::activated, this, edited);
        connect(combo, &QComboBox::editTextChanged, this, edited);
    }
}

void CDynDesigner::setTabOrder()
{
    std::vector<CDynControl*> sorted;
    for (const auto& c : m_controls)
        sorted.push_back(c.get());
    // Lowest tab order first; of two equal, the one later in the list first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CDynControl* a, const CDynControl* b) {
        return a->m_rec.tabOrder < b->m_rec.tabOrder;
    });
    for (size_t i = 0; i + 1 < sorted.size();) {
        size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1]->m_rec.tabOrder == sorted[i]->m_rec.tabOrder)
            ++j;
        std::reverse(sorted.begin() + qsizetype(i), sorted.begin() + qsizetype(j) + 1);
        i = j + 1;
    }
    QList<QWidget*> chain;
    for (CDynControl* c : sorted)
        if (QWidget* w = c->Window(m_pWindow); w && w->focusPolicy() != Qt::NoFocus)
            chain << w;
    // The window's other controls follow in their own order.
    for (QWidget* w = m_pWindow->nextInFocusChain(); w && w != m_pWindow; w = w->nextInFocusChain())
        if (m_pWindow->isAncestorOf(w) && !chain.contains(w) && w->focusPolicy() != Qt::NoFocus)
            chain << w;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

bool CDynDesigner::SaveUserDefControls()
{
    // Built without its stored layout, the window would replace that layout with its own
    // partial one; the reader has already said why it could not be read.
    if (!m_bLayoutRead)
        return false;
    // A window not designed since design mode began leaves the stored layout as it is: it
    // may hold another window's newer design.
    const QByteArray field = layoutBytes();
    if (field == m_layoutAtDesignStart)
        return true;
    if (!CDynUserDef::SaveLayoutOver(m_nDialogId, field, m_layoutAsRead))
        return false;
    m_layoutAsRead = field;
    m_layoutAtDesignStart = field;
    return true;
}

QByteArray CDynDesigner::layoutBytes() const
{
    QByteArray field;
    for (const auto& c : m_controls)
        if (c->m_rec.changed)
            field += c->m_rec.ToBytes();
    return field;
}

void CDynDesigner::showForDesign(CDynControl* control)
{
    QWidget* w = control->Window(m_pWindow);
    if (!w)
        return;
    w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Template labels are left as they are; mouse clicks pass them all the same.
    const bool templateLabel =
        control->IsTemplateControl() && control->m_rec.type == DynControlRecord::kLabel;
    if (!templateLabel)
        disableForDesign(w);
    w->show();
}

void CDynDesigner::disableForDesign(QWidget* control)
{
    // The control's own state, not what its parents make of it, and only the first time:
    // the second switch to design mode finds it disabled by the designer.
    const bool held = std::any_of(m_enabledBeforeDesign.begin(), m_enabledBeforeDesign.end(),
                                  [control](const auto& entry) { return entry.first == control; });
    if (!held)
        m_enabledBeforeDesign.emplace_back(control, !control->testAttribute(Qt::WA_ForceDisabled));
    control->setEnabled(false);
}

void CDynDesigner::RefreshDesignedControls()
{
    refresh(false);
}

void CDynDesigner::refresh(bool leavingDesign)
{
    // A page not shown yet has no controls to show, enable or load; it is made for the mode
    // in force when it is first shown.
    if (!m_bControlsMade)
        return;
    showForMode();
    if (!DesignerState::DesignMode()) {
        if (m_reloadAfterDesign)
            m_reloadAfterDesign();
        if (leavingDesign) {
            // What was typed before designing stays as typed; only a control bound to a
            // column while designing is loaded with its value.
            CDataExchange dx(m_pWindow, false);
            try {
                exchangeDesignedFields(&dx, true, &m_boundBeforeDesign);
            } catch (const CUserException&) {
            }
            m_boundBeforeDesign.clear();
        } else if (m_loadData) {
            m_loadData();
        }
    }
    repaint();
}

void CDynDesigner::showForMode()
{
    if (DesignerState::DesignMode()) {
        for (const auto& c : m_controls)
            showForDesign(c.get());
        m_pWindow->setMouseTracking(true);
        return;
    }
    for (const auto& c : m_controls) {
        QWidget* w = c->Window(m_pWindow);
        if (!w)
            continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        w->setVisible(c->m_rec.visible != 0);
    }
    // Each control gets back what the window made of it (disabled, read-only); controls
    // the designer did not disable are not touched.
    for (const auto& [w, enabled] : m_enabledBeforeDesign)
        if (w)
            w->setEnabled(enabled);
    m_enabledBeforeDesign.clear();
    m_pWindow->setMouseTracking(false);
}

void CDynDesigner::repaint()
{
    m_pOverlay->setGeometry(m_pWindow->rect());
    m_pOverlay->setVisible(m_tracker.IsShown());
    m_pOverlay->raise();
    m_pOverlay->update();
    m_pWindow->update();
}

void CDynDesigner::OnDesignMode()
{
    if (DesignerState::DesignMode()) {
        DesignerState::SetDesignedWindow(m_pWindow);
        watchDeleteKey(true);
        DesignerState::ShowDesignerPanes(true);
        m_boundBeforeDesign.clear();
        for (const auto& c : m_controls)
            m_boundBeforeDesign.emplace_back(c.get(), c->m_rec.boundColumn);
        m_layoutAtDesignStart = layoutBytes();
    } else {
        if (DesignerState::DesignedWindow() == m_pWindow)
            DesignerState::SetDesignedWindow(nullptr);
        watchDeleteKey(false);
        // A window never made was never designed: its stored layout stays as it is.
        if (m_bControlsMade)
            SaveUserDefControls();
        m_tracker.Hide();
        m_bTracking = false;
        DesignerState::ShowDesignerPanes(false);
    }
    refresh(!DesignerState::DesignMode());
    if (m_bControlsMade)
        m_pWindow->setFocus();
}

void CDynDesigner::OnShowGrid()
{
    m_pWindow->update();
}

void CDynDesigner::OnAddDesignedControl(int type, const QPoint& point)
{
    DynControlRecord record;
    record.changed = 1;
    auto control = CDynControl::Make(type, record);
    if (!control)
        return;
    control->CreateDesignedControl(m_pWindow, m_font, &m_nNextId, &point, true);
    watchEdits(*control);
    if (DesignerState::DesignMode())
        showForDesign(control.get());
    m_controls.push_back(std::move(control));
    repaint();
}

void CDynDesigner::OnRemoveDesignedControl()
{
    if (!DesignerState::DesignMode() || !m_bOverTracker)
        return;
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [this](const auto& c) { return c.get() == m_pSelected; });
    if (it == m_controls.end())
        return;
    if (!m_pSelected->IsTemplateControl()) {
        m_controls.erase(it); // takes the control's window with it
        m_pSelected = nullptr;
    } else {
        DynControlRecord& r = m_pSelected->m_rec;
        if (r.type == DynControlRecord::kLabel || r.type == DynControlRecord::kGroupBox) {
            r.caption = r.originalCaption;
            m_pSelected->ApplyProperties(m_pWindow);
        }
        r.left = r.originalLeft;
        r.top = r.originalTop;
        r.width = r.originalWidth;
        r.height = r.originalHeight;
        r.visible = r.originalVisible;
        r.tabOrder = r.originalTabOrder;
        r.changed = 0;
        m_pSelected->MoveWindow(m_pWindow, QRect(r.left, r.top, r.width, r.height));
    }
    m_tracker.Hide();
    m_bOverTracker = false;
    repaint();
}

QRect CDynDesigner::rectInWindow(const QWidget* control) const
{
    return QRect(control->mapTo(m_pWindow, QPoint(0, 0)), control->size());
}

void CDynDesigner::OnLButtonDown(const QPoint& point)
{
    const int hs = CDynRectTracker::kHandleSize;
    CDynControl* hit = nullptr;
    QRect selection = m_selRect;
    for (const auto& c : m_controls) {
        QWidget* w = c->Window(m_pWindow);
        if (!w)
            continue;
        const QRect inflated = rectInWindow(w).adjusted(-hs, -hs, hs, hs);
        if (!inflated.contains(point))
            continue;
        const QPoint corner = inflated.topLeft();
        const bool inside = corner.x() > selection.left() && corner.x() < selection.right() &&
                            corner.y() > selection.top() && corner.y() < selection.bottom();
        if (hit && !inside)
            continue;
        hit = c.get();
        selection = inflated.adjusted(hs, hs, -hs, -hs);
        if (c->m_rec.type == DynControlRecord::kCombo)
            selection.setHeight(c->m_rec.height);
    }
    if (!hit)
        return;
    m_pSelected = hit;
    m_selRect = selection;
    DesignerState::SetDesignedWindow(m_pWindow);
    m_tracker = CDynRectTracker(m_selRect, CDynRectTracker::kResizeOutside | CDynRectTracker::kHatchedBorder,
                                m_nGridX, m_nGridY, DesignerState::ShowGrid(), m_pWindow);
    m_bOverTracker = true;
    m_bTracking = true;
    m_nTrackHandle = m_tracker.HitTest(point);
    m_trackFrom = point;
    m_trackStart = m_tracker.m_rect;
    repaint();
}

void CDynDesigner::finishTracking(const QPoint& point)
{
    m_bTracking = false;
    const QRect moved = m_tracker.Track(m_nTrackHandle, m_trackStart, point - m_trackFrom);
    DesignerState::ShowPlace(moved);
    if (moved != m_trackStart && m_pSelected)
        moveSelected(moved);
    m_pWindow->setFocus();
    repaint();
}

void CDynDesigner::moveSelected(const QRect& rect)
{
    QWidget* w = m_pSelected->Window(m_pWindow);
    if (!w)
        return;
    m_pSelected->MoveWindow(m_pWindow, rect);
    DynControlRecord& r = m_pSelected->m_rec;
    const QRect placed = w->geometry();
    r.left = placed.left();
    r.top = placed.top();
    r.right = placed.left() + placed.width();
    r.bottom = placed.top() + placed.height();
    r.width = r.right - r.left;
    r.height = rect.height();
    r.changed = 1;
    m_tracker.m_rect = rect;
    m_selRect = rect;
}

void CDynDesigner::OnRButtonDown(const QPoint&)
{
    if (!DesignerState::DesignMode() || !m_bOverTracker || !m_pSelected || !m_tracker.IsShown()) {
        if (m_onRightClickOutsideDesign)
            m_onRightClickOutsideDesign();
        return;
    }
    CDynPropSheet sheet(QStringLiteral("Control Properties"), m_pWindow);
    sheet.m_pRecord = &m_pSelected->m_rec;
    sheet.m_strSQL1 = m_strSQL1;
    sheet.m_strSQL2 = m_strSQL2;
    sheet.SetTemplateControl(m_pSelected->IsTemplateControl());
    sheet.DoModal();
    m_pSelected->m_rec.changed = 1;
    m_pSelected->ApplyProperties(m_pWindow);
    repaint();
}

void CDynDesigner::paintGrid()
{
    if (!DesignerState::ShowGrid() || !DesignerState::DesignMode())
        return;
    QPainter painter(m_pWindow);
    painter.setPen(Qt::black);
    const int columns = m_pWindow->width() / m_nGridX;
    const int rows = m_pWindow->height() / m_nGridY;
    for (int i = 1; i <= columns; ++i)
        for (int j = 1; j <= rows; ++j)
            painter.drawPoint(i * m_nGridX, j * m_nGridY);
}

void CDynDesigner::watchDeleteKey(bool on)
{
    if (on)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

// The program's schema scripts, named here so that the library holding them is linked.
static void initialiseSchemaScripts()
{
    Q_INIT_RESOURCE(schema);
}

namespace {

// What the program's schema declares of its tables: each table's columns in their order and
// the size of each text column, by lower-case names. PostgreSQL holds text without a size, so
// only the declaration tells it on both engines; and knowing the columns, a designed field is
// checked before its set is open (a new record has no row to open it on).
struct DeclaredSchema
{
    std::map<QString, QStringList> columns;   // table -> its columns, in order
    std::map<QString, int> textSizes;         // "table.column" -> characters
    std::map<QString, short> numberTypes;     // "table.column" -> SQL type of a number, yes/no or date column
};

// The SQL type a number (or yes/no, or date) column is declared with; 0 for any other column.
short declaredNumberType(const QString& type)
{
    static const std::map<QString, short> types{{QStringLiteral("DOUBLE"), SQL_DOUBLE},
                                                {QStringLiteral("SINGLE"), SQL_REAL},
                                                {QStringLiteral("LONG"), SQL_INTEGER},
                                                {QStringLiteral("SHORT"), SQL_SMALLINT},
                                                {QStringLiteral("BYTE"), SQL_TINYINT},
                                                {QStringLiteral("YESNO"), SQL_BIT},
                                                {QStringLiteral("DATETIME"), SQL_TYPE_TIMESTAMP}};
    const auto found = types.find(type);
    return found != types.end() ? found->second : 0;
}

const DeclaredSchema& declaredSchema()
{
    static const DeclaredSchema schema = [] {
        initialiseSchemaScripts();
        DeclaredSchema found;
        const QRegularExpression table(QStringLiteral("CREATE TABLE \\[([^\\]]+)\\]\\s*\\((.*?)\\n\\);"),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression column(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s+(\\w+)(?:\\((\\d+)\\))?"),
                                        QRegularExpression::MultilineOption);
        for (const QFileInfo& script : QDir(QStringLiteral(":/schema")).entryInfoList({QStringLiteral("*.sql")})) {
            QFile file(script.filePath());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString sql = QString::fromUtf8(file.readAll());
            for (auto t = table.globalMatch(sql); t.hasNext();) {
                const auto tm = t.next();
                const QString name = tm.captured(1).toLower();
                QStringList& order = found.columns[name];
                for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
                    const auto cm = c.next();
                    order << cm.captured(1);
                    const QString type = cm.captured(2).toUpper();
                    if (const short number = declaredNumberType(type))
                        found.numberTypes[(name + QLatin1Char('.') + cm.captured(1)).toLower()] = number;
                    if (!cm.captured(3).isEmpty() &&
                        (type == QLatin1String("TEXT") || type == QLatin1String("VARCHAR") || type == QLatin1String("CHAR")))
                        found.textSizes[(name + QLatin1Char('.') + cm.captured(1)).toLower()] = cm.captured(3).toInt();
                }
            }
        }
        return found;
    }();
    return schema;
}

// The table a designed-field statement reads ("SELECT ... FROM [table] ...").
QString tableOf(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+\\[([^\\]]+)\\]"),
                                         QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).captured(1);
}

// The columns a designed-field statement reads, in order: those it names, or for "select *"
// those the schema declares for its table.
QStringList designedStatementColumns(const QString& sql)
{
    static const QRegularExpression list(QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\b"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString named = list.match(sql).captured(1).trimmed();
    if (named == QLatin1String("*")) {
        const auto found = declaredSchema().columns.find(tableOf(sql).toLower());
        return found != declaredSchema().columns.end() ? found->second : QStringList();
    }
    QStringList columns;
    for (QString name : named.split(QLatin1Char(','), Qt::SkipEmptyParts))
        columns << name.remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed();
    return columns;
}

// The column a designed control is bound to, by its window's statements; empty when it is
// bound to none (or to one the statement does not have).
QString boundColumnName(const DynControlRecord& r, const QString& sql1, const QString& sql2)
{
    if (r.boundColumn == 0)
        return QString();
    const bool inSecond = r.boundColumn >= DynControlRecord::kSecondSetBase;
    const QString& sql = inSecond ? sql2 : sql1;
    const QStringList columns = designedStatementColumns(sql);
    const int index = inSecond ? r.boundColumn - DynControlRecord::kSecondSetBase : r.boundColumn;
    if (index < 0 || index >= columns.size())
        return QString();
    // Named as the table declares it, whatever the statement's spelling.
    const auto declared = declaredSchema().columns.find(tableOf(sql).toLower());
    if (declared != declaredSchema().columns.end())
        for (const QString& name : declared->second)
            if (name.compare(columns[index], Qt::CaseInsensitive) == 0)
                return name;
    return columns[index];
}

// The characters a designed edit takes: its bound text column's size where that is smaller
// than the edit's own limit; the size the schema declares, else the one the driver reports
// when the set is open.
int textLimit(const DynControlRecord& r, CDynODBC& first, CDynODBC& second, bool ready, const QString& sql1,
              const QString& sql2)
{
    const QString name = boundColumnName(r, sql1, sql2);
    if (name.isEmpty())
        return CDynEdit::kTextLimit;
    const QString table = tableOf(r.boundColumn >= DynControlRecord::kSecondSetBase ? sql2 : sql1);
    const auto declared = declaredSchema().textSizes.find((table + QLatin1Char('.') + name).toLower());
    unsigned size = declared != declaredSchema().textSizes.end() ? unsigned(declared->second) : 0;
    if (size == 0 && ready) {
        const bool inSecond = r.boundColumn >= DynControlRecord::kSecondSetBase;
        const CDynColumnInfo* info = (inSecond ? second : first)
                                         .GetColumn(inSecond ? r.boundColumn - DynControlRecord::kSecondSetBase : r.boundColumn);
        const bool text = info && (info->m_nSQLType == SQL_CHAR || info->m_nSQLType == SQL_VARCHAR ||
                                   info->m_nSQLType == SQL_WCHAR || info->m_nSQLType == SQL_WVARCHAR);
        if (text)
            size = info->m_nColumnSize;
    }
    return size > 0 && size < unsigned(CDynEdit::kTextLimit) ? int(size) : CDynEdit::kTextLimit;
}

// What a designed field showed when its value was last read from the database (its set
// opened or read again) or stored, and the column's text then. Only a read or a store sets
// them: a load from what the window holds in memory is neither.
constexpr char kReadText[] = "designedFieldReadText";
constexpr char kReadValue[] = "designedFieldReadValue";

// The user has typed into the field since its value was read: a field never read (a new
// record's) holds nothing but what he typed.
bool typedSinceRead(const QWidget* w)
{
    const QVariant read = w->property(kReadText);
    return !read.isValid() || read.toString() != GetWindowText(w);
}

// A blank field never read (a new record's) names no value: a column that holds no blank
// (a date) keeps what the row was given, and only a value read and then cleared is refused.
bool blankUnread(const QWidget* w)
{
    return GetWindowText(w).trimmed().isEmpty() && !w->property(kReadText).isValid();
}

// Which designed fields a save writes, one rule for its checks and its write alike: a field
// typed since it was read, never a blank one that was never read, whatever its column, so
// that a new record's field left empty does not write NULL over what the dialog itself gave
// the row (a pay row's pay, a job's shift and hours).
bool writtenBySave(const QWidget* w)
{
    return typedSinceRead(w) && !blankUnread(w);
}

// The field's column is one the user's profile hides: it shows the mask and is never written.
bool masked(const DynControlRecord& r, const QString& sql1, const QString& sql2)
{
    return IsMaskedDesignedField(tableOf(r.boundColumn >= DynControlRecord::kSecondSetBase ? sql2 : sql1),
                                 boundColumnName(r, sql1, sql2));
}

// A field bound to a number column takes a number of the column's kind (a date column a
// date), whatever data type it was designed with (that only chooses the other checks), and one bound to a column with
// limits of its own (a pay, a date of employment) only a value within them: refused in words
// naming the field before anything is written. The type the schema declares, else the one the driver
// reports when the set is open.
void checkBoundNumber(CDataExchange* pDX, const DynControlRecord& r, QWidget* w, CDynODBC& first, CDynODBC& second,
                      bool ready, const QString& sql1, const QString& sql2)
{
    const QString name = boundColumnName(r, sql1, sql2);
    if (name.isEmpty())
        return;
    const bool inSecond = r.boundColumn >= DynControlRecord::kSecondSetBase;
    const QString table = tableOf(inSecond ? sql2 : sql1);
    const auto declared = declaredSchema().numberTypes.find((table + QLatin1Char('.') + name).toLower());
    short type = declared != declaredSchema().numberTypes.end() ? declared->second : 0;
    if (type == 0 && ready) {
        const CDynColumnInfo* info = (inSecond ? second : first)
                                         .GetColumn(inSecond ? r.boundColumn - DynControlRecord::kSecondSetBase : r.boundColumn);
        type = info ? info->m_nSQLType : 0;
    }
    // Blank, it is written only when typed since read into an open set, where a date column's
    // store refuses it.
    if (GetWindowText(w).trimmed().isEmpty() && (!ready || !writtenBySave(w)))
        return;
    QString reason;
    if (CDynODBC::CheckNumberText(type, GetWindowText(w), &reason))
        reason = ValueLimits::ColumnValueRefusal(table, name, GetWindowText(w));
    if (reason.isEmpty())
        return;
    pDX->PrepareCtrl(ControlId(w));
    const QString field = FieldName(w).isEmpty() ? name : FieldName(w);
    AfxMessageBox(field + QStringLiteral(": ") + reason, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The list of codes a field bound to a code column takes its code from (a department, an
// ethnic origin); none for another field, or for a code another column may fix or one of a
// pair (an action's response), which the save checks with the rest of its row.
const CodeReference* boundCodeList(const DynControlRecord& r, const QString& sql1, const QString& sql2)
{
    if (r.type != DynControlRecord::kEdit && r.type != DynControlRecord::kCombo)
        return nullptr;
    const QString name = boundColumnName(r, sql1, sql2);
    const CodeReference* ref =
        name.isEmpty()
            ? nullptr
            : CodeReferenceOf(tableOf(r.boundColumn >= DynControlRecord::kSecondSetBase ? sql2 : sql1), name);
    return ref && !ref->countedOnly && ref->fixedBy.isEmpty() && ref->withColumn.isEmpty() ? ref : nullptr;
}

// The codes of a list as it is now, folded as both engines compare them. Throws CDBException.
QStringList listedCodes(const CodeReference& ref)
{
    QStringList codes;
    CDatabase& db = *CKybApp::instance()->GetDatabase(false);
    for (const QString& list : {ref.codeTable, ref.orCodeTable}) {
        if (list.isEmpty())
            continue;
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT [%1] FROM [%2]").arg(ref.codeColumn, list)));
        while (st.fetch())
            codes << st.getText(1).trimmed().toLower();
    }
    return codes;
}

// A field bound to a code column takes only a code of its list: one the list does not hold
// is refused in words naming the field before anything is written, as deleted by another
// user when the list held it as the record was shown, else as not in the list.
void checkBoundCode(CDataExchange* pDX, const DynControlRecord& r, QWidget* w, bool ready, const QString& sql1,
                    const QString& sql2, const std::map<QString, QStringList>& codesAsShown)
{
    const QString code = GetWindowText(w).trimmed();
    if (code.isEmpty() || (ready && !writtenBySave(w)))
        return;
    const CodeReference* ref = boundCodeList(r, sql1, sql2);
    if (!ref)
        return;
    QString reason;
    try {
        if (!CodeListed(*CKybApp::instance()->GetDatabase(false), *ref, code)) {
            const auto shown = codesAsShown.find(ref->codeTable);
            reason = shown != codesAsShown.end() && shown->second.contains(code.toLower())
                         ? CodeDeletedMessage(ref->noun)
                         : CodeNotListedMessage(ref->noun);
        }
    } catch (const CDBException& e) {
        reason = e.m_strError;
    }
    if (reason.isEmpty())
        return;
    pDX->PrepareCtrl(ControlId(w));
    AfxMessageBox(FieldName(w).isEmpty() ? reason : FieldName(w) + QStringLiteral(": ") + reason,
                  MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void CDynDesigner::ExchangeDesignedFields(CDataExchange* pDX, bool useOwnerSets)
{
    exchangeDesignedFields(pDX, useOwnerSets, nullptr);
}

bool CDynDesigner::CheckDesignedFields()
{
    CDataExchange dx(m_pWindow, true);
    m_bChecksOnly = true;
    try {
        exchangeDesignedFields(&dx, true, nullptr);
    } catch (const CUserException&) {
        m_bChecksOnly = false;
        return false;
    }
    m_bChecksOnly = false;
    return true;
}

CDynDesigner::BoundField CDynDesigner::boundField(const CDynControl& c, bool useOwnerSets)
{
    const bool owner = useOwnerSets && m_pOwnerSet1 && m_pOwnerSet2;
    const int bound = c.m_rec.boundColumn;
    const bool inSecond = bound >= DynControlRecord::kSecondSetBase;
    BoundField field;
    field.set = inSecond ? (owner ? m_pOwnerSet2 : &m_set2) : (owner ? m_pOwnerSet1 : &m_set1);
    field.column = inSecond ? bound - DynControlRecord::kSecondSetBase : bound;
    return field;
}

void CDynDesigner::exchangeDesignedFields(CDataExchange* pDX, bool useOwnerSets, const BoundControls* skipped)
{
    const QScopedValueRollback loading(m_bLoadingFields, m_bLoadingFields || !pDX->m_bSaveAndValidate);
    const bool owner = useOwnerSets && m_pOwnerSet1 && m_pOwnerSet2;
    CDynODBC* first = owner ? m_pOwnerSet1 : &m_set1;
    CDynODBC* second = owner ? m_pOwnerSet2 : &m_set2;
    const bool ready = first->IsOpen() && (m_strSQL2.isEmpty() || second->IsOpen());
    // The lists of the fields' codes as the record is shown: a code gone from one by the save
    // was deleted since, one never there was typed.
    if (!pDX->m_bSaveAndValidate)
        for (const auto& c : m_controls)
            if (const CodeReference* ref = c->IsTemplateControl() ? nullptr : boundCodeList(c->m_rec, m_strSQL1, m_strSQL2)) {
                try {
                    m_codesAsShown[ref->codeTable] = listedCodes(*ref);
                } catch (const CDBException&) {
                    m_codesAsShown.erase(ref->codeTable);
                }
            }
    for (const auto& c : m_controls) {
        if (c->IsTemplateControl())
            continue;
        if (skipped && std::find(skipped->begin(), skipped->end(), std::pair(static_cast<const CDynControl*>(c.get()),
                                                                             c->m_rec.boundColumn)) != skipped->end())
            continue;
        QWidget* w = c->Window(m_pWindow);
        if (!w)
            continue;
        const int id = ControlId(w);
        const DynControlRecord& r = c->m_rec;
        if (masked(r, m_strSQL1, m_strSQL2)) {
            if (!pDX->m_bSaveAndValidate)
                ShowMask(w);
            continue;
        }
        if (pDX->m_bSaveAndValidate && r.type == DynControlRecord::kEdit) {
            // The edit takes a longer text as typed or pasted; the save refuses it, naming it
            // by the user's label beside it, else by the column it is bound to.
            pDX->PrepareEditCtrl(id);
            DDV_MaxChars(pDX, GetWindowText(w), textLimit(r, *first, *second, ready, m_strSQL1, m_strSQL2),
                         FieldName(w).isEmpty() ? boundColumnName(r, m_strSQL1, m_strSQL2) : QString());
            if (r.DataTypeChar() == DynControlRecord::kDate) {
                QString date;
                DDX_EditDate(pDX, id, date, QStringLiteral("Invalid date."), false, false);
            } else if (r.DataTypeChar() == DynControlRecord::kDecimal &&
                       !GetWindowText(w).trimmed().isEmpty()) {
                double value = 0;
                DDX_Text(pDX, id, value);
                DDV_MinMaxDouble(pDX, value, 0, 1e16);
                DDV_Decimal(pDX, id, QStringLiteral("Invalid value."));
            }
            if (c->MaskData() && !c->MaskData()->IsTextValid()) {
                pDX->PrepareEditCtrl(id);
                AfxMessageBox(QStringLiteral("Data entered is invalid."));
                pDX->Fail();
            }
        }
        if (r.type != DynControlRecord::kEdit && r.type != DynControlRecord::kCombo)
            continue;
        if (pDX->m_bSaveAndValidate) {
            checkBoundNumber(pDX, r, w, *first, *second, ready, m_strSQL1, m_strSQL2);
            checkBoundCode(pDX, r, w, ready, m_strSQL1, m_strSQL2, m_codesAsShown);
        }
        if (!ready || m_bChecksOnly || r.boundColumn == 0)
            continue;
        const auto [set, column] = boundField(*c, useOwnerSets);
        const CDynColumnInfo* info = set->GetColumn(column);
        // A layout may name any column; one that holds a password is never shown nor written.
        if (!info || IsPasswordColumn(info->m_strName))
            continue;
        QString stored;
        set->GetFieldText(column, stored, true);
        if (pDX->m_bSaveAndValidate) {
            // Written only by the save, into the row it has read again under its hold (the
            // window's other exchanges keep the typed text where it is, in the field), and
            // only when typed since it was read: a save that never touched a field does not
            // put back the old value over another user's newer one. Typed over a value
            // another user stored since, it is refused as the record's own fields are.
            if (set->GetEditMode() == CRecordset::noMode || !writtenBySave(w))
                continue;
            if (const QVariant read = w->property(kReadValue); read.isValid() && read.toString() != stored)
                throw ChangedByAnotherUser();
            DDX_DynField(pDX, id, *set, column, r.type);
            continue;
        }
        // What was typed stays through a page shown again or the window's reload of its own
        // fields; only the read of a record replaces it.
        if (!m_bReadingRecord && w->property(kReadText).isValid() && typedSinceRead(w))
            continue;
        DDX_DynField(pDX, id, *set, column, r.type);
        w->setProperty(kReadText, GetWindowText(w));
        w->setProperty(kReadValue, stored);
    }
}

void CDynDesigner::NoteFieldsStored()
{
    for (const auto& c : m_controls) {
        if (c->IsTemplateControl() || c->m_rec.boundColumn == 0)
            continue;
        QWidget* w = c->Window(m_pWindow);
        if (!w || !typedSinceRead(w))
            continue;
        const auto [set, column] = boundField(*c, true);
        QString stored;
        if (set->IsOpen())
            set->GetFieldText(column, stored, true);
        w->setProperty(kReadText, GetWindowText(w));
        w->setProperty(kReadValue, stored);
    }
}

bool CDynDesigner::ReadRecordFields(bool useOwnerSets)
{
    const QScopedValueRollback reading(m_bReadingRecord, true);
    return UpdateDesignedFields(false, useOwnerSets);
}

bool CDynDesigner::UpdateDesignedFields(bool saveAndValidate, bool useOwnerSets)
{
    CDataExchange dx(m_pWindow, saveAndValidate);
    try {
        ExchangeDesignedFields(&dx, useOwnerSets);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

bool CDynDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // While designing, the Delete key anywhere in the designed window deletes the selected
    // control.
    if (event->type() == QEvent::KeyPress && DesignerState::DesignedWindow() == m_pWindow &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && (target == m_pWindow || m_pWindow->isAncestorOf(target))) {
            SendUserMessage(m_pWindow, kRemoveDesignedControlMessage);
            return true;
        }
    }
    if (watched != m_pWindow)
        return false;
    if (event->type() == CUserEvent::TypeOf(kDesignModeMessage)) {
        OnDesignMode();
        return true;
    }
    if (event->type() == CUserEvent::TypeOf(kAddDesignedControlMessage)) {
        auto* message = static_cast<CUserEvent*>(event);
        OnAddDesignedControl(int(message->m_wParam), *reinterpret_cast<const QPoint*>(message->m_lParam));
        return true;
    }
    if (event->type() == CUserEvent::TypeOf(kRemoveDesignedControlMessage)) {
        OnRemoveDesignedControl();
        return true;
    }
    if (event->type() == CUserEvent::TypeOf(kShowGridMessage)) {
        OnShowGrid();
        return true;
    }
    switch (event->type()) {
    case QEvent::Paint:
        paintGrid();
        return false;
    case QEvent::Resize:
        m_pOverlay->setGeometry(m_pWindow->rect());
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (mouse->button() == Qt::RightButton) {
            OnRButtonDown(point);
            return DesignerState::DesignMode();
        }
        if (mouse->button() != Qt::LeftButton || !DesignerState::DesignMode())
            return false;
        OnLButtonDown(point);
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (m_bTracking) {
            m_tracker.m_rect = m_tracker.Track(m_nTrackHandle, m_trackStart, point - m_trackFrom);
            DesignerState::ShowPlace(m_tracker.m_rect);
            repaint();
            return true;
        }
        if (!DesignerState::DesignMode())
            return false;
        const int handle = m_tracker.HitTest(point);
        m_bOverTracker = handle != CDynRectTracker::kHitNothing;
        m_pWindow->setCursor(CDynRectTracker::CursorFor(handle));
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (!m_bTracking)
            return false;
        finishTracking(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return false;
    }
}
