#include "ControlFactory.h"
#include "SpinButtonCtrl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

// The kinds of the original platform's standard controls. A maker only makes the widget;
// the dialog builder applies the template's text, style flags and geometry afterwards, so a
// kind does not depend on where it is used.
void RegisterStandardControlKinds()
{
    RegisterControlKind(QStringLiteral("Static"), [](QWidget* p) { return new QLabel(p); });
    RegisterControlKind(QStringLiteral("GroupBox"), [](QWidget* p) { return new QGroupBox(p); });
    RegisterControlKind(QStringLiteral("PushButton"), [](QWidget* p) { return new QPushButton(p); });
    RegisterControlKind(QStringLiteral("CheckBox"), [](QWidget* p) { return new QCheckBox(p); });
    RegisterControlKind(QStringLiteral("RadioButton"), [](QWidget* p) {
        auto* r = new QRadioButton(p);
        r->setAutoExclusive(false); // groups are made by the builder from WS_GROUP
        return r;
    });
    RegisterControlKind(QStringLiteral("Edit"), [](QWidget* p) { return new QLineEdit(p); });
    RegisterControlKind(QStringLiteral("MultiLineEdit"), [](QWidget* p) {
        auto* e = new QPlainTextEdit(p);
        e->setTabChangesFocus(true);
        return e;
    });
    RegisterControlKind(QStringLiteral("ComboBox"), [](QWidget* p) {
        auto* c = new QComboBox(p);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(12);
        return c;
    });
    RegisterControlKind(QStringLiteral("ListBox"), [](QWidget* p) { return new QListWidget(p); });
    RegisterControlKind(QStringLiteral("ListView"), [](QWidget* p) {
        auto* t = new QTreeWidget(p);
        t->setRootIsDecorated(false);
        t->setUniformRowHeights(true);
        t->setAllColumnsShowFocus(true);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->header()->setStretchLastSection(true);
        t->header()->setSectionsMovable(false);
        return t;
    });
    RegisterControlKind(QStringLiteral("TreeView"), [](QWidget* p) {
        auto* t = new QTreeWidget(p);
        t->setHeaderHidden(true);
        t->setUniformRowHeights(true);
        return t;
    });
    // A tree whose window brings a model of its own: a large one costs nothing per item.
    RegisterControlKind(QStringLiteral("ModelTreeView"), [](QWidget* p) {
        auto* t = new QTreeView(p);
        t->setHeaderHidden(true);
        t->setUniformRowHeights(true);
        return t;
    });
    // A clip that plays while something runs: a busy bar stands in for the picture.
    RegisterControlKind(QStringLiteral("Animation"), [](QWidget* p) {
        auto* b = new QProgressBar(p);
        b->setRange(0, 0);
        b->setTextVisible(false);
        return b;
    });
    RegisterControlKind(QStringLiteral("Spin"), [](QWidget* p) { return new CSpinButtonCtrl(p); });
    RegisterControlKind(QStringLiteral("Progress"), [](QWidget* p) {
        auto* b = new QProgressBar(p);
        b->setRange(0, 100);
        b->setValue(0);
        b->setTextVisible(false);
        return b;
    });
    const ControlMaker frame = [](QWidget* p) { return new QFrame(p); };
    RegisterControlKind(QStringLiteral("Frame"), frame);
    RegisterControlKind(QStringLiteral("Picture"), [](QWidget* p) {
        auto* l = new QLabel(p);
        l->setAlignment(Qt::AlignCenter);
        return l;
    });
    RegisterControlKind(QStringLiteral("Tab"), [](QWidget* p) {
        auto* t = new QTabBar(p);
        t->setDrawBase(true);
        t->setExpanding(false);
        return t;
    });
    RegisterControlKind(QStringLiteral("Calendar"), [](QWidget* p) {
        auto* c = new QCalendarWidget(p);
        c->setGridVisible(true);
        c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        c->setFirstDayOfWeek(Qt::Monday);
        return c;
    });
}
