// The surface's selection, grab handles, capsules, names and lifetimes.

#include "designer-framework/tests/surfacefixture.h"

#include "designer-framework/alignpalette/alignsizeform.h"
#include "designer-framework/inspector/inspectorform.h"
#include "designer-framework/surface/capsule.h"

#include "classlib/core/componentlist.h"

namespace designer_framework::test {
namespace {

// Announcements reach the designer's SelectionChanged; this one logs them.
class TLogDesigner : public TExtDesigner {
public:
    // Holds a reference to the fixture's log, so the log must outlive this designer.
    TLogDesigner(TInspectorForm* Form, QStringList& Log) : TExtDesigner(Form), FLog(Log) {}
    // Joins the names in list order with commas: a selection of A then B logs "selection A,B", and
    // an empty list logs "selection " with nothing after it.
    void SelectionChanged(TComponentList* List) override
    {
        QStringList names;
        for (int i = 0; i < List->Count(); ++i) names << List->Items(i)->Name();
        FLog << "selection " + names.join(',');
    }

private:
    QStringList& FLog;
};

// Fixture whose designer writes each selection announcement into Log, so tests can count and order
// the announcements.
class SurfaceSelectionTest : public SurfaceTest {
protected:
    SurfaceSelectionTest()
    {
        Surface->SetInspector(new TLogDesigner(Inspector.get(), Log));
        // Emptying the log after SetInspector drops whatever installing the designer wrote, so
        // each test sees only what it caused itself.
        Log.clear();
    }
};

TEST_F(SurfaceSelectionTest, ClickShowsEightHandlesAroundTheControl)
{
    // Put's arguments, as the later bounds checks show, are parent (nullptr for the surface),
    // left, top, width, height and name.
    TShape* shape = Put<TShape>(nullptr, 10, 20, 100, 50, "Shape1");
    Log.clear();
    // A press and a release at the same point is a plain click: it selects the shape and leaves
    // nothing moved.
    Press(shape, Point(5, 5));
    Release(shape, Point(5, 5));
    ASSERT_EQ(Selected(), QList<TComponent*>{shape});
    EXPECT_TRUE(HandlesShown());
    struct TCase {
        int X, Y;
        TCursor Cursor;
    };
    // Handles run clockwise from the top-left, with 0, 2, 4 and 6 at the corners and 1, 3, 5 and 7
    // at the side midpoints. Corners sit four pixels before the left and top edges (10 - 4 = 6, 20
    // - 4 = 16) and one pixel before the right and bottom edges (10 + 100 - 1 = 109, 20 + 50 - 1 =
    // 69); each cursor matches the direction that handle sizes in.
    const TCase expected[8] = {{6, 16, crSizeNWSE},  {57, 16, crSizeNS},  {109, 16, crSizeNESW}, {109, 42, crSizeWE},
                               {109, 69, crSizeNWSE}, {57, 69, crSizeNS}, {6, 69, crSizeNESW},   {6, 42, crSizeWE}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TBorderPoint* h = Surface->Handles(i);
        EXPECT_EQ(h->Index(), i);
        EXPECT_EQ(Point(h->Left(), h->Top()), Point(expected[i].X, expected[i].Y));
        EXPECT_EQ(Point(h->Width(), h->Height()), Point(5, 5));
        EXPECT_EQ(h->Cursor(), expected[i].Cursor);
        // Handles take HandleColor only on the active surface; other tests find InactiveColor or
        // DragColor.
        EXPECT_EQ(h->Color(), Surface->HandleColor());
    }
    // One click makes exactly one announcement.
    EXPECT_EQ(Log, QStringList{"selection Shape1"});
}

TEST_F(SurfaceSelectionTest, SelectionHoldsSiblingsOfOneParent)
{
    TShape* a = Put<TShape>(nullptr, 10, 10, 40, 40, "A");
    TShape* b = Put<TShape>(nullptr, 60, 10, 40, 40, "B");
    TBox* box = Put<TBox>(nullptr, 150, 10, 200, 200, "Box");
    TShape* inner = Put<TShape>(box, 10, 10, 40, 40, "Inner");
    EXPECT_TRUE(Surface->AddToSelection(a));
    EXPECT_TRUE(Surface->AddToSelection(b));
    // AddToSelection only records a pending change; UpdateSelection acts on it and resets Changed.
    // With two controls selected, no handles are shown.
    EXPECT_TRUE(Surface->Changed());
    Surface->UpdateSelection();
    EXPECT_FALSE(Surface->Changed());
    EXPECT_FALSE(HandlesShown());

    // Selecting what is selected changes and announces nothing.
    Log.clear();
    Surface->SelectControl(a);
    EXPECT_TRUE(Log.isEmpty());

    // A control of another parent drops both.
    Surface->SelectControl(inner);
    EXPECT_EQ(Selected(), QList<TComponent*>{inner});
    EXPECT_EQ(Log, QStringList{"selection Inner"});
    // The handles live in the box's window, at the inner control's place.
    EXPECT_EQ(Surface->Handles(0)->WidgetHost(), box);
    // Inner sits at 10 inside the box, so handle 0 is at 10 - 4 = 6 in the box's own coordinates.
    EXPECT_EQ(Surface->Handles(0)->Left(), 6);
}

TEST_F(SurfaceSelectionTest, RemovingAndClearing)
{
    TShape* a = Put<TShape>(nullptr, 10, 10, 40, 40, "A");
    TShape* b = Put<TShape>(nullptr, 60, 10, 40, 40, "B");
    // Removing a control that is not selected returns false and leaves no pending change.
    EXPECT_FALSE(Surface->RemoveFromSelection(a));
    EXPECT_FALSE(Surface->Changed());
    Surface->AddToSelection(a);
    Surface->AddToSelection(b);
    EXPECT_TRUE(Surface->RemoveFromSelection(a));
    EXPECT_EQ(Selected(), QList<TComponent*>{b});
    // ClearSelection returns whether anything was removed, so the second call returns false.
    EXPECT_TRUE(Surface->ClearSelection());
    EXPECT_FALSE(Surface->ClearSelection());
    // Unselecting nothing announces nothing.
    Surface->UpdateSelection();
    // UpdateSelection has already settled the pending clear, so UnselectAll below finds nothing to
    // do.
    Log.clear();
    Surface->UnselectAll();
    EXPECT_TRUE(Log.isEmpty());
    // With nothing selected the inspector is handed the surface.
    Surface->SelectionToInspector();
    // The surface is announced under its own name, Surface.
    EXPECT_EQ(Log, QStringList{"selection Surface"});
}

TEST_F(SurfaceSelectionTest, NonVisualComponentsAndTheirCapsules)
{
    // The ticker is non-visual and owned by the surface, so the surface stands it in with a
    // capsule.
    auto* ticker = new TTicker(Surface.get());
    ticker->SetName("Ticker1");
    // The capsule appears only once the event loop has run.
    QCoreApplication::processEvents();
    // ControlOfComponent and ComponentOfControl map a component and its capsule in both
    // directions.
    auto* capsule = As<TCapsule>(Surface->ControlOfComponent(ticker));
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(Surface->ComponentOfControl(capsule), ticker);
    Surface->SelectControl(capsule);
    // Selecting the capsule puts the ticker itself into the selection, while GetSelected still
    // returns the capsule.
    EXPECT_EQ(Selected(), QList<TComponent*>{ticker});
    EXPECT_TRUE(Surface->IsSelected(capsule));
    EXPECT_EQ(Surface->GetSelected(0), capsule);

    // A capsule is always 28 x 28 and keeps its place in the component.
    capsule->SetBounds(300, 200, 40, 10);
    EXPECT_EQ(capsule->BoundsRect(), Bounds(300, 200, 28, 28));
    // DesignInfo keeps top in the high 16 bits and left in the low 16: 200 * 65536 + 300.
    EXPECT_EQ(ticker->DesignInfo(), 200 * 65536 + 300);
    capsule->SetBounds(-5, 70000, 1, 1);
    // Each coordinate is clamped to 0..65535, so -5 gives 0 and 70000 gives 65535, and the size
    // stays 28 x 28.
    EXPECT_EQ(capsule->BoundsRect(), Bounds(0, 65535, 28, 28));

    // Without a capsule, the surface shows the component.
    delete capsule;
    EXPECT_EQ(Surface->GetSelected(0), Surface.get());
    // CreateCapsules gives the ticker a capsule again.
    Surface->CreateCapsules();
    EXPECT_NE(Surface->ControlOfComponent(ticker), nullptr);

    // A selected component that goes leaves the selection, announced.
    Log.clear();
    delete ticker;
    EXPECT_EQ(Surface->SelectionCount(), 0);
    // The announcement comes last, with the surface standing in for the empty selection.
    EXPECT_EQ(Log.last(), "selection Surface");
}

TEST_F(SurfaceSelectionTest, UniqueNames)
{
    // TButton1 and Shape1 are taken first, so the cases below have clashes to step over.
    Put<TShape>(nullptr, 0, 0, 10, 10, "TButton1");
    Put<TShape>(nullptr, 0, 0, 10, 10, "Shape1");
    struct TCase {
        const char* Wanted;
        const char* Base;
        const char* Expected;
    } cases[] = {{"", "TButton", "TButton2"},
                 {"Button5", "TButton", "Button5"},
                 {"shape1", "Shape", "Shape2"},  // letter case does not make a name free
                 {"", "TShape", "TShape1"}};
    // An empty wanted name gives Base with the lowest free number (TButton1 is taken, so
    // TButton2). A free wanted name is kept as it is. A clashing one falls back to Base numbering:
    // shape1 clashes with Shape1, which is taken, so the result is Shape2.
    for (const auto& c : cases) EXPECT_EQ(Surface->MakeUniqueName(c.Wanted, c.Base), c.Expected) << c.Wanted;
}

TEST_F(SurfaceSelectionTest, HandlesLeaveAPanelBeforeItIsFreed)
{
    TBox* box = Put<TBox>(nullptr, 100, 100, 200, 150, "Box");
    TShape* inner = Put<TShape>(box, 10, 10, 40, 40, "Inner");
    Surface->SelectControl(inner);
    ASSERT_EQ(Surface->Handles(0)->WidgetHost(), box);
    // The handles' widgets live in the box; the checks below find them back in the surface's
    // widget, hidden and without a host, and the selection empty.
    delete box;
    EXPECT_EQ(Surface->SelectionCount(), 0);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(Surface->Handles(i)->Widget(), nullptr);
        EXPECT_EQ(Surface->Handles(i)->WidgetHost(), nullptr);
        EXPECT_EQ(Surface->Handles(i)->Widget()->parentWidget(), Surface->Widget());
        EXPECT_FALSE(Surface->Handles(i)->Visible());
    }
    // The handles still work for the next selection.
    TShape* shape = Put<TShape>(nullptr, 10, 20, 100, 50, "Shape1");
    Surface->SelectControl(shape);
    EXPECT_TRUE(HandlesShown());
}

TEST_F(SurfaceSelectionTest, ClearAllEmptiesTheSurface)
{
    TBox* box = Put<TBox>(nullptr, 100, 100, 200, 150, "Box");
    Put<TShape>(box, 10, 10, 40, 40, "Inner");
    (new TTicker(Surface.get()))->SetName("Ticker1");
    Surface->SelectControl(box);
    Log.clear();
    // ClearAll removes every component, visual or not, drops the selection and detaches the
    // inspector from the surface.
    Surface->ClearAll();
    EXPECT_EQ(Surface->ComponentCount(), 0);
    EXPECT_EQ(Surface->SelectionCount(), 0);
    EXPECT_FALSE(HandlesShown());
    EXPECT_EQ(Inspector->ActiveSurface(), nullptr);
    EXPECT_TRUE(Log.contains("inspector clear"));
}

TEST_F(SurfaceSelectionTest, ZOrderCommandsKeepCapsulesInFront)
{
    TShape* a = Put<TShape>(nullptr, 10, 10, 40, 40, "A");
    TShape* b = Put<TShape>(nullptr, 20, 20, 40, 40, "B");
    (new TTicker(Surface.get()))->SetName("Ticker1");
    QCoreApplication::processEvents();  // its capsule comes once it is whole
    auto indexOf = [&](TControl* c) {
        for (int i = 0; i < Surface->ControlCount(); ++i)
            if (Surface->Controls(i) == c) return i;
        return -1;
    };
    // FindComponent looks the ticker up by name; its capsule is one of the surface's controls.
    TControl* capsule = Surface->ControlOfComponent(Surface->FindComponent("Ticker1"));
    Surface->SelectOnly(a);
    // BringToFront puts a after b in the control list but not after the capsule, which stays at
    // the end.
    Surface->BringToFront();
    EXPECT_GT(indexOf(a), indexOf(b));
    EXPECT_GT(indexOf(capsule), indexOf(a));
    Surface->SendToBack();
    EXPECT_LT(indexOf(a), indexOf(b));
    // Each of the two z-order commands reports one modification.
    EXPECT_EQ(Log.count("inspector modified"), 2);
}

// ---------------------------------------------------------------------------
// Activation of one surface among several

TEST_F(SurfaceTest, ActivatingOneSurfaceGreysTheOthersHandles)
{
    TShape* a = Put<TShape>(nullptr, 10, 10, 40, 40, "A");
    Surface->SelectControl(a);
    auto align = std::make_unique<TAlignSizeForm>(nullptr);
    Designer->SetAlignForm(align.get());
    // SetAlignForm ties the align form to the surface that is active now.
    EXPECT_EQ(align->Surface(), Surface.get());

    auto other = std::make_unique<TControlDesigner>(nullptr);
    other->SetName("Other");
    Log.clear();
    // Giving a second designer an inspector makes it active: the inspector is cleared, then filled
    // with Other, and the align form follows.
    other->SetInspector(new TExtDesigner(Inspector.get()));
    EXPECT_EQ(Inspector->ActiveSurface(), other.get());
    EXPECT_EQ(align->Surface(), other.get());
    // The surface that is no longer active greys its handles.
    EXPECT_EQ(Surface->Handles(0)->Color(), Surface->InactiveColor());
    EXPECT_EQ(Log.first(), "inspector clear");
    EXPECT_EQ(Log.at(1), "inspector insert Other");

    // Activating the active surface again tells nothing.
    Log.clear();
    other->Activate();
    EXPECT_TRUE(Log.isEmpty());

    // Activating back refills the inspector with this surface's components, among them A, and
    // restores HandleColor.
    Surface->Activate();
    EXPECT_EQ(Inspector->ActiveSurface(), Surface.get());
    EXPECT_EQ(Surface->Handles(0)->Color(), Surface->HandleColor());
    EXPECT_TRUE(Log.contains("inspector insert A"));

    // Freeing the inactive surface leaves the active one served.
    Log.clear();
    other.reset();
    EXPECT_EQ(Inspector->ActiveSurface(), Surface.get());
    EXPECT_EQ(align->Surface(), Surface.get());
    EXPECT_FALSE(Log.contains("inspector clear"));
    // Freeing the active one leaves nothing pointing at it.
    Surface.reset();
    EXPECT_EQ(Inspector->ActiveSurface(), nullptr);
    EXPECT_EQ(align->Surface(), nullptr);
}

TEST_F(SurfaceTest, WindowActivationActivatesTheSurface)
{
    auto other = std::make_unique<TControlDesigner>(nullptr);
    other->SetBounds(500, 40, 200, 200);
    other->Show();
    other->SetInspector(new TExtDesigner(Inspector.get()));
    ASSERT_EQ(Inspector->ActiveSurface(), other.get());
    Surface->Widget()->activateWindow();
    QCoreApplication::processEvents();
    // Skipped where activateWindow has no effect, since the check relies on real window
    // activation.
    if (!Surface->Widget()->isActiveWindow()) GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_EQ(Inspector->ActiveSurface(), Surface.get());
}

} // namespace
} // namespace designer_framework::test
