/*
 * Checks how containers, the paper and panels lay out, process and paint their children. Fill
 * builds a frameless 1000 x 800 container on an A4 paper and adds TQXControl children from
 * TChildSpec rows. The tables then realign or process it and compare each child's BoundsText,
 * "left,top wxh", or the BeforePrint order that a TEventForm logs. The painting tests draw into a
 * logging DC mapped in MM_HIMETRIC, where y grows upwards, so points below an element's top have
 * negative y. The panel tests also play a recorded page into an image at 4 pixels a millimetre and
 * look for ink.
 */
#include "runtime/container.h"

#include "runtime/paper.h"
#include "runtime/panel.h"
#include "runtime/report.h"
#include "runtime/tests/elementtree.h"
#include "runtime/tests/eventform.h"
#include "runtime/tests/pageloop.h"

#include "runtime/band.h"
#include "runtime/label.h"

#include "classlib/graphics/canvas.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/painterdc.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace classlib;
using namespace runtime;
using namespace runtime::tests;

namespace {

// One child. Box is left, top, width and height, so {0, 50, 10, 200} reads back as "0,50 1000x200"
// once it is stretched across. Printable defaults to true and PrintOrder to 0.
struct TChildSpec {
    const char* Name;
    TAlign Align;
    TBox Box;
    bool Printable = true;
    int PrintOrder = 0;
};

struct TAlignCase {
    const char* Name;
    std::vector<TChildSpec> Children;
    std::map<QString, QString> Expected;  // name -> "left,top wxh"
};

// A container of 1000 x 800 without frame, holding the children in order.
template <class C = TQXContainer>
C* Fill(TQXPaper* Paper, const std::vector<TChildSpec>& Children)
{
    // The container has no parent and sits at the paper's origin. Children join it in list order,
    // which the tie cases depend on.
    auto* box = AddElement<C>(Paper, nullptr, QStringLiteral("Box"), {0, 0, 1000, 800});
    for (const TChildSpec& s : Children) {
        auto* c = AddElement<TQXControl>(Paper, box, QString::fromLatin1(s.Name), s.Box, s.Align);
        c->SetPrintable(s.Printable);
        c->SetPrintOrder(s.PrintOrder);
    }
    return box;
}

TEST(ContainerAlignment, Table)
{
    // Traces. First case: C (top 10) stacks first, then A and B, tied at 50, in list order at 50
    // and 150. Second: E, at top 500, is the lowest, so it takes 800 - 100 = 700 and D takes 600.
    // Third: list order does not matter; L takes 100 from the left, R takes 200 from the right at
    // 800, T the 700 between, and the client the remaining 700 x 700. Seventh: 1000 - 1200 leaves
    // -200, so T keeps its width of 50 at 1200, right of L.
    const TAlignCase cases[] = {
        {"equal tops stack in list order, a smaller top above them",
         {{"A", alTop, {0, 50, 10, 100}}, {"B", alTop, {0, 50, 10, 200}}, {"C", alTop, {0, 10, 10, 50}}},
         {{"C", "0,0 1000x50"}, {"A", "0,50 1000x100"}, {"B", "0,150 1000x200"}}},
        {"the lowest bottom-aligned child goes to the bottom first",
         {{"D", alBottom, {0, 0, 10, 100}}, {"E", alBottom, {0, 500, 10, 100}}},
         {{"E", "0,700 1000x100"}, {"D", "0,600 1000x100"}}},
        {"left, right, top, then client takes the rest",
         {{"Cl", alClient, {1, 1, 1, 1}}, {"T", alTop, {0, 0, 10, 100}}, {"L", alLeft, {0, 0, 100, 10}},
          {"R", alRight, {0, 0, 200, 10}}},
         {{"L", "0,0 100x800"}, {"R", "800,0 200x800"}, {"T", "100,0 700x100"}, {"Cl", "100,100 700x700"}}},
        {"the rightmost right-aligned child goes first",
         {{"R1", alRight, {100, 0, 50, 10}}, {"R2", alRight, {500, 0, 60, 10}}},
         {{"R2", "940,0 60x800"}, {"R1", "890,0 50x800"}}},
        {"client keeps its bounds when nothing is left",
         {{"T", alTop, {0, 0, 10, 500}}, {"B", alBottom, {0, 0, 10, 300}}, {"Cl", alClient, {5, 6, 7, 8}}},
         {{"T", "0,0 1000x500"}, {"B", "0,500 1000x300"}, {"Cl", "5,6 7x8"}}},
        {"a non-printable child is not aligned and takes no room",
         {{"N", alTop, {0, 300, 10, 100}, false}, {"T", alTop, {0, 400, 10, 100}}},
         {{"N", "0,300 10x100"}, {"T", "0,0 1000x100"}}},
        {"a negative remaining width keeps the child's own",
         {{"L", alLeft, {0, 0, 1200, 10}}, {"T", alTop, {0, 0, 50, 100}}},
         {{"L", "0,0 1200x800"}, {"T", "1200,0 50x100"}}},
        {"without aligned children nothing moves",
         {{"U", alNone, {3, 4, 5, 6}}}, {{"U", "3,4 5x6"}}},
    };
    for (const TAlignCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh paper, so alignment from an earlier case cannot leak into it.
        std::unique_ptr<TQXPaper> paper(NewA4Paper());
        TQXContainer* box = Fill(paper.get(), c.Children);
        box->Realign();
        for (const auto& [name, bounds] : c.Expected)
            EXPECT_EQ(BoundsText(static_cast<TQXControl*>(paper->FindComponent(name))), bounds) << qPrintable(name);
    }
}

TEST(ContainerAlignment, NestedContainersAreRealignedInsideTheirContent)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    // The paper's client width is 19000, A4's 210 mm less two 10 mm margins, so the top-aligned
    // outer container spans it and keeps its height of 500. Its 20-wide top and left frame moves
    // the inner control to 20,20 and leaves 19000 - 20 = 18980 across.
    auto* outer = AddElement<TQXContainer>(paper.get(), nullptr, QStringLiteral("Outer"), {0, 0, 500, 500}, alTop);
    outer->Frame()->SetShape({fsTop, fsLeft});
    outer->Frame()->SetWidth(20);
    auto* inner = AddElement<TQXControl>(paper.get(), outer, QStringLiteral("Inner"), {0, 0, 1, 70}, alTop);
    paper->Realign();
    EXPECT_EQ(BoundsText(outer), "0,0 19000x500");
    // Inside the frame: downwards from 20, from the left frame edge.
    EXPECT_EQ(BoundsText(inner), "20,20 18980x70");
}

struct TOrderCase {
    const char* Name;
    std::vector<TChildSpec> Children;
    QStringList Expected;
};

TEST(ContainerProcessing, OrderWithTies)
{
    // Equal tops give the orders pinned here, c b a for three children and c d a b for four, not
    // list order. Once a PrintOrder is set, unaligned children go by PrintOrder, while an aligned
    // child stays ordered by top: t (top 50) comes before u even though u has PrintOrder -5.
    const TOrderCase cases[] = {
        {"three equal tops come out reversed", {{"a", alNone, {}}, {"b", alNone, {}}, {"c", alNone, {}}},
         {"c", "b", "a"}},
        {"four equal tops", {{"a", alNone, {}}, {"b", alNone, {}}, {"c", alNone, {}}, {"d", alNone, {}}},
         {"c", "d", "a", "b"}},
        {"unaligned children by top", {{"a", alNone, {0, 30}}, {"b", alNone, {0, 10}}, {"c", alNone, {0, 20}}},
         {"b", "c", "a"}},
        {"by PrintOrder once one is set: -1 before 0 before 1",
         {{"x", alNone, {0, 0}, true, 1}, {"y", alNone, {0, 10}, true, 0}, {"z", alNone, {0, 20}, true, -1}},
         {"z", "y", "x"}},
        {"an aligned child is ordered by top, also against a PrintOrder",
         {{"u", alNone, {0, 100}, true, -5}, {"t", alTop, {0, 50}}}, {"t", "u"}},
        {"a non-printable child is still asked", {{"n", alNone, {0, 0}, false}, {"p", alNone, {0, 5}}},
         {"n", "p"}},
    };
    for (const TOrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TQXPaper> paper(NewA4Paper());
        TQXReport report(nullptr);
        paper->SetReport(&report);
        TEventForm form(nullptr);
        TQXContainer* box = Fill(paper.get(), c.Children);
        // The form logs every child's events, so the log order is the processing order.
        for (int i = 0; i < box->ControlCount(); ++i) form.Bind(box->GetControl(i));
        TPaintLogDC dc;
        TCanvas canvas(&dc);
        box->Process(canvas);
        QStringList order;
        // Log lines read "Event Name", so the second word is the child's name.
        for (const QString& line : form.Of(QStringLiteral("BeforePrint"))) order << line.section(' ', 1);
        EXPECT_EQ(order, c.Expected);
        // Each BeforePrint is matched by one AfterPrint.
        EXPECT_EQ(form.Of(QStringLiteral("AfterPrint")).size(), c.Expected.size());
    }
}

TEST(ContainerProcessing, SortIsSafeForAnyComparison)
{
    std::vector<std::unique_ptr<TQXControl>> owned;
    std::vector<TQXControl*> list;
    // 200 controls: tops (i * 7919) mod 13 lie in 0 to 12, every fifth control has a PrintOrder in
    // -3 to 3, and every third is top-aligned.
    for (int i = 0; i < 200; ++i) {
        owned.push_back(std::make_unique<TQXControl>(nullptr));
        owned.back()->SetQXTop((i * 7919) % 13);
        owned.back()->SetPrintOrder(i % 5 == 0 ? (i * 31) % 7 - 3 : 0);
        owned.back()->SetAlign(i % 3 == 0 ? alTop : alNone);
        list.push_back(owned.back().get());
    }
    // Mixed keys make the comparison intransitive; the sort must still
    // return a permutation without touching anything outside the list.
    SortControls(list, ComparePrintOrder);
    // Comparing the two sorted pointer lists shows that nothing was lost, duplicated or brought
    // in.
    std::vector<TQXControl*> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<TQXControl*> originals;
    for (auto& o : owned) originals.push_back(o.get());
    std::sort(originals.begin(), originals.end());
    EXPECT_EQ(sorted, originals);
}

TEST(ContainerFit, FreeHeightCountsPrintableTopAndBottomOnly)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    TQXContainer* box = Fill(paper.get(), {{"T", alTop, {0, 0, 0, 100}},
                                           {"B", alBottom, {0, 0, 0, 50}},
                                           {"N", alTop, {0, 0, 0, 300}, false},
                                           {"L", alLeft, {0, 0, 0, 400}},
                                           {"U", alNone, {0, 0, 0, 30}}});
    box->Frame()->SetShape({fsTop});
    box->Frame()->SetWidth(80);
    // 800 less the 80 top frame leaves 720. Only the printable top- and bottom-aligned T and B
    // take room, 100 + 50, so 570 is free. N is not printable, L is left-aligned and U is
    // unaligned.
    EXPECT_EQ(box->GetFreeHeight(), 720 - 150);
    TQXControl probe(nullptr);
    probe.SetQXHeight(570);
    // A control fits when its height is at most the free height: 570 fits, 571 does not.
    EXPECT_TRUE(box->CanFit(probe));
    probe.SetQXHeight(571);
    EXPECT_FALSE(box->CanFit(probe));
    EXPECT_FALSE(box->HasOverflow());
}

TEST(ContainerPainting, LaterOpaqueSiblingsAreCutOut)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    auto* box = AddElement<TQXContainer>(paper.get(), nullptr, QStringLiteral("Box"), {0, 0, 1000, 1000});
    // With the box background transparent, only the children fill anything.
    box->Background()->ColorStyle = bcsTransparent;
    auto add = [&](const char* name, int left, TColor color) {
        auto* c = AddElement<TQXControl>(paper.get(), box, QString::fromLatin1(name), {left, 100, 100, 100});
        c->Background()->Color1 = color;
        return c;
    };
    TQXControl* a = add("A", 0, clRed);
    // A covers the whole box, so every later sibling lies over it and the cut-outs show in A's
    // clip.
    a->SetBounds(0, 0, 1000, 1000);
    add("Transparent", 100, clLime)->Background()->ColorStyle = bcsTransparent;
    add("SemiShadow", 300, clLime)->Shadow()->SetSemiTrans(true);
    add("Opaque", 500, clBlue);
    add("Hidden", 700, clFuchsia)->SetPrintable(false);

    TPaintLogDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    TCanvas canvas(&dc);
    box->PaintAll(canvas);

    QStringList colours;
    size_t red = 0;
    for (size_t i = 0; i < dc.Log.size(); ++i) {
        if (dc.Log[i].Kind != QLatin1String("FillRect")) continue;
        // Colours are logged in hex with red in the low byte: "ff" is red, "ff00" lime and
        // "ff0000" blue.
        colours << QString::number(dc.Log[i].Color, 16);
        if (dc.Log[i].Color == ColorToRGB(clRed)) red = i;
    }
    // List order; the transparent background and the non-printable child
    // draw nothing.
    EXPECT_EQ(colours, QStringList({"ff", "ff00", "ff0000"}));
    // Points are in device units with y negative downwards. (550, -150) lies inside Opaque, which
    // spans 500 to 600 across and 100 to 200 down.
    EXPECT_TRUE(dc.Drawable(red, {50, -50}));
    EXPECT_TRUE(dc.Drawable(red, {150, -150}));   // under the transparent one
    EXPECT_TRUE(dc.Drawable(red, {350, -150}));   // under the semi-transparent shadow
    EXPECT_FALSE(dc.Drawable(red, {550, -150}));  // under the opaque one
    EXPECT_TRUE(dc.Drawable(red, {750, -150}));   // under the hidden one
    // Each child paints with its own corner as origin; the clip comes back after it.
    const TPaintCall* opaque = dc.Calls(QStringLiteral("FillRect")).back();
    EXPECT_EQ(RectText(opaque->R), RectText({0, 0, 100, -100}));
    // A save level of 0 shows that every saved DC state was restored.
    EXPECT_EQ(dc.SaveLevel(), 0);
}

TEST(ContainerPainting, OnlySiblingsOverlappingWhatAChildPaintsAreCutOut)
{
    // Records each rectangle cut from the clip while still letting the base class apply it.
    struct TCountingDC : TPaintLogDC {
        std::vector<TRect> Excluded;
        int ExcludeClipRect(const TRect& R) override
        {
            Excluded.push_back(R);
            return TPaintLogDC::ExcludeClipRect(R);
        }
    };
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    auto* box = AddElement<TQXContainer>(paper.get(), nullptr, QStringLiteral("Box"), {0, 0, 1000, 1000});
    box->Background()->ColorStyle = bcsTransparent;
    TQXControl* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = AddElement<TQXControl>(paper.get(), box, QStringLiteral("Row%1").arg(i), {0, 100 * i, 1000, 100});
    AddElement<TQXControl>(paper.get(), box, QStringLiteral("Cover"), {500, 50, 100, 200});
    // Cover's box in device units: 500 to 600 across and 50 to 250 down, with y negative
    // downwards.
    const TRect cover{500, -50, 600, -250};
    auto paint = [&] {
        TCountingDC dc;
        dc.SetMapMode(MM_HIMETRIC);
        TCanvas canvas(&dc);
        box->PaintAll(canvas);
        return dc.Excluded;
    };
    // Rows that only touch need no cut-outs; the cover is cut from each row.
    EXPECT_EQ(paint(), std::vector<TRect>(3, cover));
    // A shadow wider than its row paints beyond it: everything later is cut out.
    rows[0]->Shadow()->SetShape(ssRightBottom);
    rows[0]->Shadow()->SetWidth(150);
    // Row0 now cuts out Row1, Row2 and Cover, and Row1 and Row2 each still cut out Cover: 3 + 1 +
    // 1 = 5.
    EXPECT_EQ(paint().size(), 5u);
}

TEST(Paper, ClientRectAndMarginOrigin)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    // A4 less 10 mm margins is 190 x 277 mm, that is 19000 by 27700 hundredths with y negative
    // downwards. The free height is the whole 27700.
    EXPECT_EQ(RectText(paper->GetClientRect()), RectText({0, 0, 19000, -27700}));
    EXPECT_EQ(paper->GetFreeHeight(), 27700);
    auto* e = AddElement<TQXControl>(paper.get(), nullptr, QStringLiteral("E"), {0, 0, 500, 500});
    e->Background()->Color1 = clGreen;
    paper->Background()->ColorStyle = bcsTransparent;
    TPaintLogDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    TCanvas canvas(&dc);
    paper->PaintAll(canvas);
    const auto fills = dc.Calls(QStringLiteral("FillRect"));
    ASSERT_EQ(fills.size(), 1u);
    // 10 mm from the left and top edges of the sheet.
    EXPECT_EQ(fills[0]->WindowOrg, (TPoint{-1000, 1000}));
    EXPECT_EQ(NormalizeRect(fills[0]->R).Left, 0);
    EXPECT_EQ(NormalizeRect(fills[0]->R).Bottom, 0);
    EXPECT_EQ(paper->GetName(), paper->Name());
}

TEST(Paper, RefusedPaperProcessesAndAlignsNothing)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    paper->SetName(QStringLiteral("Page1"));
    paper->Loaded();
    TQXReport report(nullptr);
    paper->SetReport(&report);
    TEventForm form(nullptr);
    form.Bind(paper.get());
    auto* child = AddElement<TQXControl>(paper.get(), nullptr, QStringLiteral("Child"), {5, 5, 5, 5}, alTop);
    form.Bind(child);
    // The form refuses Page1's BeforePrint here; the second render below is accepted.
    form.Refuse[QStringLiteral("Page1")] = 1;
    const auto pages = RenderPaper(*paper);
    // A refused paper still yields one output page, but its child gets no events, the paper gets
    // no AfterPrint, and the child keeps its own bounds.
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(form.Log, QStringList({"BeforePrint Page1"}));
    EXPECT_EQ(BoundsText(child), "5,5 5x5");
    // Accepted, the paper processes its children and then aligns them.
    form.Log.clear();
    RenderPaper(*paper);
    EXPECT_EQ(form.Log, QStringList({"BeforePrint Page1", "BeforePrint Child", "AfterPrint Child",
                                     "AfterPrint Page1"}));
    EXPECT_EQ(BoundsText(child), "0,0 19000x5");
}

TEST(Panel, ColumnsFlowTopAlignedRows)
{
    std::unique_ptr<TQXPaper> paper(NewA4Paper());
    // The panel's width of 2000 splits into two columns of 1000, each 1000 high. Three rows of 300
    // fit one column (900), six fit both, and a seventh would not.
    auto* panel = AddElement<TQXPanel>(paper.get(), nullptr, QStringLiteral("Panel"), {0, 0, 2000, 1000});
    panel->SetColumns(2);
    std::vector<TQXControl*> rows;
    TQXControl probe(nullptr);
    probe.SetQXHeight(300);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(panel->CanFit(probe)) << i << " rows stacked";
        // Tops 0 to 5 keep the rows in list order among the top-aligned children.
        rows.push_back(AddElement<TQXControl>(paper.get(), panel, QStringLiteral("Row%1").arg(i), {0, i, 1, 300}, alTop));
    }
    EXPECT_FALSE(panel->CanFit(probe));
    // The last row is made non-printable, so only five rows are placed: three in the first column
    // and two in the second, at left 1000.
    rows.back()->SetPrintable(false);
    panel->Realign();
    EXPECT_EQ(BoundsText(rows[0]), "0,0 1000x300");
    EXPECT_EQ(BoundsText(rows[1]), "0,300 1000x300");
    EXPECT_EQ(BoundsText(rows[2]), "0,600 1000x300");
    EXPECT_EQ(BoundsText(rows[3]), "1000,0 1000x300");
    EXPECT_EQ(BoundsText(rows[4]), "1000,300 1000x300");
    EXPECT_EQ(RectText(panel->GetColumnRect({0, 0, 2000, 1000})), RectText({0, 0, 1000, 2000}));
}

// A recorded page played at 4 pixels a millimetre, the paper's margin
// of 10 mm included.
QImage PlayedAtFourPerMillimetre(const QByteArray& Emf)
{
    // 840 x 1188 pixels is the 210 x 297 mm sheet at 4 pixels a millimetre; the page is stretched
    // over all of it.
    TMetafile page;
    page.SetData(Emf);
    QImage image(840, 1188, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterDC dc(&image);
    TCanvas canvas(&dc);
    canvas.StretchDraw(TRect{0, 0, 840, 1188}, &page);
    canvas.SetHandle(nullptr);
    return image;
}

bool InkIn(const QImage& Image, const QRect& Area)
{
    // Both corners are inclusive. Any pixel whose RGB is not pure white counts as ink; the top
    // byte is masked off.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

TEST(Panel, RowsThatFitNoColumnPrintNothingOutsideThePanel)
{
    // Two columns of 1000 hold six rows of 300; the seventh stays below
    // the panel's content, and its label's text with it. Each row's text
    // is wider than the panel.
    for (bool inBands : {false, true}) {
        SCOPED_TRACE(inBands ? "labels in bands" : "labels as rows");
        std::unique_ptr<TQXPaper> paper(NewA4Paper());
        // The panel's 8000 x 1000 is 80 by 10 mm inside the paper, so its two columns are 4000
        // wide.
        auto* panel = AddElement<TQXPanel>(paper.get(), paper.get(), QStringLiteral("Panel"), {0, 0, 8000, 1000});
        panel->SetColumns(2);
        for (int i = 0; i < 7; ++i) {
            TQXContainer* row = panel;
            if (inBands) {
                // Printed as a row is, without the data pass's cloning.
                row = AddElement<TQXBand>(paper.get(), panel, QStringLiteral("Band%1").arg(i), {0, i, 4000, 300}, alTop);
                row->SetPrintable(true);
            }
            // In bands, the label sits at its band's top and is unaligned. As a row, it is
            // top-aligned with top i, which keeps the list order.
            auto* label = AddElement<TQXLabel>(paper.get(), row, QStringLiteral("Row%1").arg(i),
                                               {0, inBands ? 0 : i, 1500, 300}, inBands ? alNone : alTop);
            label->SetCaption(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
        }
        const std::vector<TOutputPage> pages = RenderPaper(*paper, 1);
        ASSERT_FALSE(pages.empty());
        const QImage image = PlayedAtFourPerMillimetre(pages[0].Emf);
        // The panel's content: 10 to 90 mm across, 10 to 20 mm down.
        EXPECT_TRUE(InkIn(image, QRect(QPoint(40, 40), QPoint(359, 79))));
        EXPECT_TRUE(InkIn(image, QRect(QPoint(200, 40), QPoint(359, 79))));  // the second column
        // These areas start at y 82 and x 362, two pixels past the content, so pixels on the
        // content's edge do not count.
        EXPECT_FALSE(InkIn(image, QRect(QPoint(0, 82), QPoint(839, 1187))));
        EXPECT_FALSE(InkIn(image, QRect(QPoint(362, 0), QPoint(839, 1187))));
    }
}

TEST(Panel, OneColumnOrFewerBehavesLikeAContainer)
{
    // Children that mix top, bottom, left and client alignment, laid out in a plain container for
    // comparison.
    const std::vector<TChildSpec> children = {{"T", alTop, {0, 20, 10, 100}}, {"B", alBottom, {0, 0, 10, 50}},
                                              {"L", alLeft, {0, 0, 70, 10}}, {"C", alClient, {}}};
    std::unique_ptr<TQXPaper> plainPaper(NewA4Paper());
    TQXContainer* plain = Fill(plainPaper.get(), children);
    plain->Realign();
    // Column counts of 1 or less, here 1, 0 and -3, must all match the plain container in bounds,
    // fit and column rectangle.
    for (int columns : {1, 0, -3}) {
        SCOPED_TRACE(columns);
        std::unique_ptr<TQXPaper> paper(NewA4Paper());
        auto* panel = Fill<TQXPanel>(paper.get(), children);
        panel->SetColumns(columns);
        panel->Realign();
        for (const TChildSpec& s : children) {
            const QString name = QString::fromLatin1(s.Name);
            EXPECT_EQ(BoundsText(static_cast<TQXControl*>(paper->FindComponent(name))),
                      BoundsText(static_cast<TQXControl*>(plainPaper->FindComponent(name))));
        }
        TQXControl probe(nullptr);
        probe.SetQXHeight(650);
        EXPECT_EQ(panel->CanFit(probe), plain->CanFit(probe));
        EXPECT_EQ(RectText(panel->GetColumnRect({0, 0, 1000, 800})), RectText({0, 0, 1000, 800}));
    }
}

} // namespace
