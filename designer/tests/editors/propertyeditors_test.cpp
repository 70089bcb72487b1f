// The paper-size and millimetre editors as the inspector gets them: by
// property type, for the paper window and the elements of a page.

#include "designer/elements/band.h"
#include "designer/elements/label.h"
#include "designer/editors/metrixproperty.h"
#include "designer/document/papersize.h"
#include "designer/editors/papersizeproperty.h"
#include "designer/tests/designfixture.h"

#include "designer-framework/inspector/inspectorgrid.h"
#include "designer-framework/inspector/inspectorwindow.h"

#include "classlib/controls/edit.h"
#include "classlib/controls/memo.h"
#include "classlib/controls/pagecontrol.h"
#include "classlib/core/componentlist.h"
#include "classlib/core/stringlist.h"
#include "classlib/design/propertyeditorregistry.h"
#include "classlib/graphics/font.h"
#include "classlib/tests/errorof.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace designer::tests {
namespace {

using namespace classlib;
using classlib::test::ErrorOf;
using enum TPropertyAttribute;

// Fixture whose helpers reach rows and type into the inspector the way a person does.
class PropertyEditorsTest : public DesignerTest {
protected:
    // The inspector's row of that name on the "All properties" page, and
    // text typed into its value field the way a person types it.
    void GoTo(const QString& Name)
    {
        InspectorWindow->pgcInspector->SetActivePage(InspectorWindow->tabAll);
        InspectorWindow->pgcInspectorChange(InspectorWindow);
        const int row = InspectorWindow->ActiveRows() ? InspectorWindow->ActiveRows()->IndexOf(Name) : -1;
        // A failed ASSERT returns only from GoTo, and the message names the row.
        ASSERT_GE(row, 0) << qPrintable(Name);
        InspectorWindow->ActiveGrid()->SetRow(row);
    }
    void Type(const QString& Text)
    {
        InspectorWindow->edtValue->SelectAll();
        // QTest types only Latin-1 characters; others come as a key with text,
        // as an input method gives them.
        for (const QChar c : Text) {
            // ASCII characters go through keyClick. Anything else is sent as a press and release
            // with Key_unknown that carries the character as text.
            if (c.unicode() < 0x80) {
                QTest::keyClick(InspectorWindow->edtValue->Widget(), c.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(InspectorWindow->edtValue->Widget(), &press);
                QApplication::sendEvent(InspectorWindow->edtValue->Widget(), &release);
            }
        }
        QTest::keyClick(InspectorWindow->edtValue->Widget(), Qt::Key_Return);
    }
};

// ---------------------------------------------------------------------------
// Paper size

TEST_F(PropertyEditorsTest, PaperSizeIsAListOfTheNamedFormatsOnly)
{
    // The editor is picked by property type for the given components.
    auto e = EditorOf({PaperWindow}, QStringLiteral("PaperSize"));
    ASSERT_NE(dynamic_cast<TPaperSizeProperty*>(e.get()), nullptr);
    EXPECT_EQ(e->GetAttributes(), (TPropertyAttributes{paValueList, paMultiSelect, paReadOnly}));
    EXPECT_EQ(e->GetValue(), QStringLiteral("A4 210 x 297 mm"));
    QStringList values;
    e->GetValues([&values](const QString& S) { values << S; });
    // Exactly 26 entries, for values 1 to 26, in PaperSizeName order. Default and Custom are not
    // among them.
    ASSERT_EQ(values.size(), 26);
    EXPECT_EQ(values.first(), QStringLiteral("Letter 8 1/2 x 11 in"));
    EXPECT_EQ(values.last(), QStringLiteral("E size sheet"));
    for (int v = 1; v <= 26; ++v) EXPECT_EQ(values[v - 1], PaperSizeName(quint8(v)));
}

TEST_F(PropertyEditorsTest, PaperSizeTakesANameInAnyCaseAndRefusesOthers)
{
    auto e = EditorOf({PaperWindow}, QStringLiteral("PaperSize"));
    ASSERT_NE(e, nullptr);
    // The match ignores case, so this selects A5, whose width is 148 mm, stored as 14800
    // hundredths.
    e->SetValue(QStringLiteral("a5 148 X 210 MM"));
    EXPECT_EQ(PaperWindow->PaperSize(), TQXPaperSize::A5);
    EXPECT_EQ(PaperWindow->PaperWidth(), 14800);
    const struct {
        const char* Name;
        QString Text;
    } refused[] = {
        {"Default is never chosen", QStringLiteral("Default size")},
        {"nor Custom", QStringLiteral("custom size")},
        {"a value's stored name", QStringLiteral("A4")},
        {"nothing", QString()},
        {"a name with blanks around", QStringLiteral(" Legal 8 1/2 x 14 in")},
    };
    // Each refusal raises EPropertyError and leaves the size at A5. Blanks around a name are not
    // trimmed, and Default and Custom are refused even though they can be shown.
    for (const auto& r : refused) {
        EXPECT_EQ(ErrorOf<EPropertyError>([&] { e->SetValue(r.Text); }), QStringLiteral("Invalid property value"))
            << r.Name;
        EXPECT_EQ(PaperWindow->PaperSize(), TQXPaperSize::A5) << r.Name;
    }
}

TEST_F(PropertyEditorsTest, DefaultAndCustomAreShownThoughNeverOffered)
{
    auto e = EditorOf({PaperWindow}, QStringLiteral("PaperSize"));
    ASSERT_NE(e, nullptr);
    PaperWindow->SetPaperSize(TQXPaperSize::Default);
    EXPECT_EQ(e->GetValue(), QStringLiteral("Default size"));
    PaperWindow->SetPaperSize(TQXPaperSize::Custom);
    // This is shown as "Custom Size", yet "custom size" is refused above: matching covers only the
    // offered names.
    EXPECT_EQ(e->GetValue(), QStringLiteral("Custom Size"));
}

// ---------------------------------------------------------------------------
// Millimetres

TEST_F(PropertyEditorsTest, EveryDoubleIsShownInMillimetresWithTwoDecimals)
{
    auto* band = Insert<TQXBand>(40, 40);
    // 12.345 mm is 1234.5 hundredths, stored as 1234 and shown as 12.34.
    PaperWindow->SetMM(1, 12.345);
    const struct {
        TComponent* Component;
        const char* Property;
        const char* Shown;
    } cases[] = {
        {PaperWindow, "MMWidth", "210.00"},
        {PaperWindow, "MMLeftMargin", "12.34"},  // 1234.5 hundredths kept as 1234
        {PaperWindow, "MMTopMargin", "10.00"},
        {band, "MMHeight", "10.05"},  // 10 mm at the nearest whole pixel
    };
    for (const auto& c : cases) {
        auto e = EditorOf({c.Component}, QString::fromLatin1(c.Property));
        ASSERT_NE(dynamic_cast<TMetrixProperty*>(e.get()), nullptr) << c.Property;
        // No attributes means free text, with no list and no read-only flag.
        EXPECT_TRUE(e->GetAttributes().Empty()) << c.Property;
        EXPECT_EQ(e->GetValue(), QString::fromLatin1(c.Shown)) << c.Property;
    }
}

TEST_F(PropertyEditorsTest, MillimetresTypedAreSetAndBadTextChangesNothing)
{
    auto margin = EditorOf({PaperWindow}, QStringLiteral("MMLeftMargin"));
    ASSERT_NE(margin, nullptr);
    // 12.5 mm becomes 1250 hundredths and is shown again with two decimals.
    margin->SetValue(QStringLiteral("12.5"));
    EXPECT_EQ(PaperWindow->LeftMargin(), 1250);
    EXPECT_EQ(margin->GetValue(), QStringLiteral("12.50"));
    const struct {
        const char* Name;
        QString Text;
        QString Error;
    } refused[] = {
        {"not a number", QStringLiteral("abc"), QStringLiteral("'abc' is not a valid floating point value")},
        {"not a number at all", QStringLiteral("nan"), QStringLiteral("'nan' is not a valid floating point value")},
        {"infinite", QStringLiteral("inf"), QStringLiteral("'inf' is not a valid floating point value")},
        {"beyond a Double", QStringLiteral("1e400"), QStringLiteral("'1e400' is not a valid floating point value")},
        {"hundredths beyond an integer", QStringLiteral("30000000"),
         QStringLiteral("30000000.00 is out of range (-21474836.48 to 21474836.47)")},
        {"hundredths below an integer", QStringLiteral("-21474836.49"),
         QStringLiteral("-21474836.49 is out of range (-21474836.48 to 21474836.47)")},
        {"nothing", QString(), QStringLiteral("'' is not a valid floating point value")},
    };
    // Every refusal leaves the margin at 1250.
    for (const auto& r : refused) {
        EXPECT_EQ(ErrorOf([&] { margin->SetValue(r.Text); }), r.Error) << r.Name;
        EXPECT_EQ(PaperWindow->LeftMargin(), 1250) << r.Name;
    }
    // What is shown reads back, in the user's decimal separator.
    const QChar separator = DecimalSeparator;
    // DecimalSeparator is global and governs both the shown text and the parsing. It is restored
    // before the check so other tests see the old value.
    DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(margin->GetValue(), QStringLiteral("12,50"));
    margin->SetValue(QStringLiteral("12,75"));
    DecimalSeparator = separator;
    EXPECT_EQ(PaperWindow->LeftMargin(), 1275);
}

TEST_F(PropertyEditorsTest, TheSettersRefusalsPassThrough)
{
    auto* label = Insert<TQXLabel>(20, 10);
    // AutoSize is turned off so the typed width is not overridden by the text.
    label->SetAutoSize(false);
    const int stored = label->QXWidth();
    auto width = EditorOf({label}, QStringLiteral("MMWidth"));
    ASSERT_NE(width, nullptr);
    // The editor passes the setter's EInvalidOp through unchanged, with the value formatted to two
    // decimals.
    EXPECT_EQ(ErrorOf<EInvalidOp>([&] { width->SetValue(QStringLiteral("-5")); }),
              QStringLiteral("-5.00 is not a valid positive value"));
    EXPECT_EQ(label->QXWidth(), stored);
    // A typed length lands where the setter puts it: on a whole pixel.
    width->SetValue(QStringLiteral("30"));
    // The text shown comes from the stored value, not from what was typed.
    EXPECT_EQ(width->GetValue(), Format("%.2f", {label->QXWidth() / 100.0}));
    EXPECT_NEAR(label->QXWidth(), 3000, 27);
}

TEST_F(PropertyEditorsTest, AHeightTypedInTheInspectorIsTakenAndBadTextIsShownAndRefused)
{
    auto* band = Insert<TQXBand>(40, 40);
    GoTo(QStringLiteral("MMHeight"));
    // The default band height comes from 10 mm placed on a whole pixel.
    EXPECT_EQ(InspectorWindow->edtValue->Text(), QStringLiteral("10.05"));
    Type(QStringLiteral("25"));
    const int height = band->QXHeight();
    EXPECT_NEAR(height, 2500, 27);  // on the nearest whole pixel
    EXPECT_EQ(InspectorWindow->edtValue->Text(), Format("%.2f", {height / 100.0}));
    // Bad text leaves the height as it was and puts the parser's message in the status memo.
    Type(QStringLiteral("inf"));
    EXPECT_EQ(band->QXHeight(), height);
    EXPECT_EQ(InspectorWindow->memStatus->Lines()->Text().trimmed(),
              QStringLiteral("'inf' is not a valid floating point value"));
}

TEST_F(PropertyEditorsTest, TwoSelectedElementsShowNoMillimetreRows)
{
    auto* a = Insert<TQXLabel>(20, 10);
    auto* b = Insert<TQXLabel>(20, 60);
    // None of the four millimetre rows has an editor for two components at once.
    for (const char* name : {"MMLeft", "MMTop", "MMWidth", "MMHeight"})
        EXPECT_EQ(EditorOf({a, b}, QString::fromLatin1(name)), nullptr) << name;
    // Others that allow several components stay.
    EXPECT_NE(EditorOf({a, b}, QStringLiteral("Caption")), nullptr);
    EXPECT_NE(EditorOf({a}, QStringLiteral("MMLeft")), nullptr);
}

// ---------------------------------------------------------------------------
// Text the label's font must store

TEST_F(PropertyEditorsTest, ACaptionTheFontsCodePageCannotStoreIsRefusedAndTheOldOneKept)
{
    auto* label = Insert<TQXLabel>(20, 10);
    label->SetParentFont(false);
    // With its own Russian-charset font, the label stores text in code page 1251, so its Cyrillic
    // caption fits.
    label->Font()->SetCharset(RUSSIAN_CHARSET);
    label->SetCaption(QStringLiteral("Итого"));
    // The message names the first character that cannot be stored, here the first of the two
    // typed.
    const QString refused = QStringLiteral("Character U+4E2D cannot be stored in code page 1251");

    // Typed in the inspector: the row refuses it and keeps the old caption.
    GoTo(QStringLiteral("Caption"));
    Type(QString::fromUtf8("中文"));
    EXPECT_EQ(label->Caption(), QStringLiteral("Итого"));
    EXPECT_EQ(InspectorWindow->memStatus->Lines()->Text().trimmed(), refused);
    EXPECT_EQ(InspectorWindow->memStatus->Font()->Color(), TColor(255));
    // Escape gives the stored value back; the page saves, previews and is left.
    QTest::keyClick(InspectorWindow->edtValue->Widget(), Qt::Key_Escape);
    EXPECT_EQ(InspectorWindow->edtValue->Text(), QStringLiteral("Итого"));
    // The document still serialises after the refusal.
    EXPECT_NO_THROW(DocumentBytes());
    Document->AddPage();
    // Switching to a new page and back must not fail on the kept caption; the label is then looked
    // up again by name.
    EXPECT_NO_THROW(Document->SetCurrentPage(0));
    label = Element<TQXLabel>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), QStringLiteral("Итого"));

    // Every way into the caption, and a font that could not store it.
    EXPECT_EQ(ErrorOf<EConvertError>([&] { EditorOf({label}, QStringLiteral("Caption"))->SetValue(QString::fromUtf8("中")); }),
              refused);
    TStringList lines;
    lines.Add(QStringLiteral("Строка"));
    lines.Add(QString::fromUtf8("中"));
    // Lines are refused with the same message, which names the first character that cannot be
    // stored.
    EXPECT_EQ(ErrorOf<EConvertError>([&] { label->SetLines(&lines); }), refused);
    TFont ansi;
    ansi.Assign(label->Font());
    ansi.SetCharset(ANSI_CHARSET);
    // Changing the font's charset is checked against the caption too; U+0418 is the caption's
    // first letter.
    EXPECT_EQ(ErrorOf<EConvertError>([&] { label->SetFont(&ansi); }),
              QStringLiteral("Character U+0418 cannot be stored in the ANSI code page"));
    // None of the refused calls changed the caption or the charset.
    EXPECT_EQ(label->Caption(), QStringLiteral("Итого"));
    EXPECT_EQ(label->Font()->Charset(), RUSSIAN_CHARSET);
    // After the refusals the document still serialises without error.
    EXPECT_NO_THROW(DocumentBytes());
}

} // namespace
} // namespace designer::tests
