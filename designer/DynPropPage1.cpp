/*
 * Shows and edits the general properties of the selected control. OnInitDialog copies the sheet's
 * record into members and shows the fields that suit the control's type. DoDataExchange moves
 * values between members and fields and checks the text lengths, and OnOK writes the members back
 * to the record. The record must therefore be set on the sheet before the page is initialised.
 */
#include "DynPropPage1.h"

#include "DataExchange.h"
#include "DynControlRecord.h"
#include "DynPropSheet.h"
#include "StandardExchange.h"

namespace {

enum : int
{
    IDC_ITEMS = 1263,
    IDC_MULTILINE = 1265,
    IDC_MASK = 1266,
    IDC_HIDDEN1 = 1267,
    IDC_HIDDEN2 = 1268,
    IDC_LABEL_TEXT = 1269,
    IDC_LABEL_TEXT_CAPTION = 1270,
    IDC_MASK_CAPTION = 1271,
    IDC_HIDDEN1_CAPTION = 1272,
    IDC_HIDDEN2_CAPTION = 1273,
    IDC_ITEMS_CAPTION = 1274,
    IDC_VISIBLE = 1275,
    IDC_CHAR = 1277,
    IDC_DATE = 1278,
    IDC_DECIMAL = 1279,
    IDC_TAB_ORDER = 1359,
    IDC_ITEMS_HELP = 1360,
    IDC_TAB_ORDER_CAPTION = 1361,
};

// The record keeps its items with CR LF line ends; the edit shows plain line breaks.
QString itemsToEdit(const QString& items)
{
    QString text = items;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString itemsFromEdit(const QString& text)
{
    QString items = text;
    // Existing CR LF pairs are reduced first; otherwise "a", CR, LF, "b" would end up with two CRs
    // before the LF.
    items.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return items.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

CDynPropPage1::CDynPropPage1(CDynPropSheet* sheet) : CPropertyPage(255, sheet), m_pSheet(sheet) {}

bool CDynPropPage1::OnInitDialog()
{
    // Everything starts hidden, so the code below has to name just the fields that apply.
    for (int id :
         {IDC_LABEL_TEXT_CAPTION, IDC_LABEL_TEXT, IDC_MASK, IDC_MASK_CAPTION, IDC_HIDDEN1, IDC_HIDDEN2,
          IDC_HIDDEN1_CAPTION, IDC_HIDDEN2_CAPTION, IDC_MULTILINE, IDC_ITEMS_CAPTION, IDC_ITEMS, IDC_VISIBLE,
          IDC_CHAR, IDC_DATE, IDC_DECIMAL, IDC_TAB_ORDER_CAPTION, IDC_TAB_ORDER, IDC_ITEMS_HELP})
        ShowDlgItem(id, false);

    const DynControlRecord& r = *m_pSheet->m_pRecord;
    const bool labelLike = r.type == DynControlRecord::kLabel || r.type == DynControlRecord::kGroupBox;
    ShowDlgItem(IDC_VISIBLE);
    m_bVisible = r.visible ? 1 : 0;
    if (labelLike) {
        ShowDlgItem(IDC_LABEL_TEXT_CAPTION);
        ShowDlgItem(IDC_LABEL_TEXT);
    }
    // Loaded even when its field stays hidden, because OnOK writes the caption back for every
    // control type.
    m_strLabel = r.caption;
    // A templateId of 0 marks a control the user added; mask, multi-line and data type are offered
    // for such edits alone.
    if (r.templateId == 0 && r.type == DynControlRecord::kEdit) {
        for (int id : {IDC_MASK, IDC_MASK_CAPTION, IDC_MULTILINE, IDC_CHAR, IDC_DATE, IDC_DECIMAL})
            ShowDlgItem(id);
        m_strMask = r.mask;
        m_bMultiLine = r.multiLine ? 1 : 0;
        // The stored data type becomes three separate flags, of which at most one is set here if
        // the type codes differ.
        m_bChar = r.DataTypeChar() == DynControlRecord::kText;
        m_bDate = r.DataTypeChar() == DynControlRecord::kDate;
        m_bDecimal = r.DataTypeChar() == DynControlRecord::kDecimal;
    } else if (r.templateId == 0 && r.type == DynControlRecord::kCombo) {
        ShowDlgItem(IDC_ITEMS_CAPTION);
        ShowDlgItem(IDC_ITEMS);
        ShowDlgItem(IDC_ITEMS_HELP);
        SetDlgItemText(IDC_ITEMS_HELP,
                       QStringLiteral("Enter the list items that will appear in the list box. "
                                      "Enter CTRL+CARRIAGE RETURN at the end of each line, "
                                      "including the last line. "));
    }
    // Items and tab order are loaded for each type, since OnOK stores both regardless of what is
    // shown.
    m_strItems = itemsToEdit(r.items);
    m_nTabOrder = r.tabOrder;
    ShowDlgItem(IDC_TAB_ORDER_CAPTION);
    ShowDlgItem(IDC_TAB_ORDER);
    // Comes last, when the members already hold the record's values.
    return CPropertyPage::OnInitDialog();
}

void CDynPropPage1::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_LABEL_TEXT, m_strLabel);
    DDV_MaxChars(pDX, m_strLabel, DynControlRecord::kCaptionChars);
    DDX_Text(pDX, IDC_MASK, m_strMask);
    DDV_MaxChars(pDX, m_strMask, DynControlRecord::kMaskChars);
    DDX_Text(pDX, IDC_HIDDEN1, m_nHidden1);
    DDX_Text(pDX, IDC_HIDDEN2, m_nHidden2);
    DDX_Text(pDX, IDC_ITEMS, m_strItems);
    // The record holds the items with CR LF line ends.
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, itemsFromEdit(m_strItems), DynControlRecord::kItemsChars);
    DDX_Check(pDX, IDC_MULTILINE, m_bMultiLine);
    DDX_Check(pDX, IDC_VISIBLE, m_bVisible);
    DDX_Check(pDX, IDC_CHAR, m_bChar);
    DDX_Check(pDX, IDC_DATE, m_bDate);
    DDX_Check(pDX, IDC_DECIMAL, m_bDecimal);
    DDX_Text(pDX, IDC_TAB_ORDER, m_nTabOrder);
}

void CDynPropPage1::OnOK()
{
    DynControlRecord& r = *m_pSheet->m_pRecord;
    r.caption = m_strLabel;
    r.items = itemsFromEdit(m_strItems);
    r.mask = m_strMask;
    r.multiLine = m_bMultiLine;
    r.visible = m_bVisible;
    r.tabOrder = m_nTabOrder;
    // The tests run in order, so a later flag overrides an earlier one, and with none set the
    // record keeps its data type.
    if (m_bChar)
        r.dataType = DynControlRecord::kText;
    if (m_bDate)
        r.dataType = DynControlRecord::kDate;
    if (m_bDecimal)
        r.dataType = DynControlRecord::kDecimal;
}
