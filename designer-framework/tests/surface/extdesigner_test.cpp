// The designer hook: its message filter, capsules, inspector forwarding,
// names, selection, grid, and the operations it refuses.

#include "designer-framework/tests/fakes.h"

#include "designer-framework/alignpalette/alignsizeform.h"
#include "designer-framework/surface/borderpoint.h"
#include "designer-framework/surface/capsule.h"
#include "designer-framework/surface/extdesigner.h"

#include "classlib/core/classbuilder.h"
#include "classlib/core/componentlist.h"
#include "classlib/design/selectionlist.h"
#include "classlib/core/sysutils.h"
#include "classlib/tests/errorof.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace designer_framework::test {
namespace {

using classlib::test::ErrorOf;

// A small class tree, TGnElement with two subclasses, for listing component names by type.
class TGnElement : public TComponent {
    QX_CLASS(TGnElement, TComponent)
public:
    using TComponent::TComponent;
};
class TGnShape : public TGnElement {
    QX_CLASS(TGnShape, TGnElement)
public:
    using TGnElement::TGnElement;
};
class TGnLabel : public TGnElement {
    QX_CLASS(TGnLabel, TGnElement)
public:
    using TGnElement::TGnElement;
};

// Each is built once and kept in a function-local static, so type queries see one TClassInfo per
// class.
const TClassInfo& TGnElement::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TGnElement>("TGnElement").Build();
    return info;
}
const TClassInfo& TGnShape::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TGnShape>("TGnShape").Build();
    return info;
}
const TClassInfo& TGnLabel::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TGnLabel>("TGnLabel").Build();
    return info;
}

// A surface bound to a hook that knows an inspector window (or none).
class ExtDesignerTest : public ::testing::Test {
protected:
    // Takes ownership of the new hook, deleting any previous one, and links hook and surface both
    // ways; a test calls it again to swap in another hook.
    void Bind(TExtDesigner* ADesigner)
    {
        Designer.reset(ADesigner);
        Designer->SetForm(Surface.get());
        Surface->SetDesigner(Designer.get());
    }
    void SetUp() override { Bind(new TExtDesigner(Inspector.get())); }
    // The surface goes first, while the hook it points at still exists; the hook is deleted after
    // it.
    void TearDown() override
    {
        Surface.reset();
        Designer.reset();
    }

    // Joins the surface named and whole, as a reader's components do.
    template <class T = TComponent>
    T* Add(const QString& Name)
    {
        // Made without owner and named before it joins, so the surface hears of an already named
        // component through a single insert.
        T* c = new T(nullptr);
        c->SetName(Name);
        Surface->InsertComponent(c);
        return c;
    }

    // Declared before the fakes, which take a reference to it in their constructors, since members
    // are initialised in declaration order.
    QStringList Log;
    std::unique_ptr<TFakeInspector> Inspector = std::make_unique<TFakeInspector>(Log);
    std::unique_ptr<TFakeSurface> Surface = std::make_unique<TFakeSurface>(Log);
    std::unique_ptr<TExtDesigner> Designer;
};

// ---------------------------------------------------------------------------
// Message filter

struct TFilterCase {
    const char* Name;
    unsigned Msg;
    bool ToSurface;  // sent to the surface instead of the child
    bool Selected;
    // Whether the child's Claims flag is set; together with Selected it decides whether a click
    // reaches the child.
    bool Claims;
    bool Consumed;
};

// From the cases: for a child, the whole keyboard range up to WM_KEYLAST, the mouse range up to
// WM_MOUSEWHEEL and WM_PAINT are taken. A click passes only when the child is both selected and
// claiming. Focus messages and anything sent to the surface itself pass.
TEST_F(ExtDesignerTest, MessageFilter)
{
    const std::vector<TFilterCase> cases = {
        {"a key to a child is taken", WM_KEYDOWN, false, false, false, true},
        {"a character is taken", WM_CHAR, false, false, false, true},
        {"the last keyboard message is taken", WM_KEYLAST, false, false, false, true},
        {"past the keyboard range passes", WM_KEYLAST + 1, false, false, false, false},
        {"a key to a selected claiming child is taken", WM_KEYDOWN, false, true, true, true},
        {"a paint is taken", WM_PAINT, false, false, false, true},
        {"a focus change passes", WM_SETFOCUS, false, false, false, false},
        {"a mouse move is taken", WM_MOUSEMOVE, false, false, false, true},
        {"the wheel is taken", WM_MOUSEWHEEL, false, false, false, true},
        {"past the mouse range passes", WM_MOUSEWHEEL + 1, false, false, false, false},
        {"a click on an unselected claiming child is taken", WM_LBUTTONDOWN, false, false, true, true},
        {"a click on a selected child that does not claim it is taken", WM_LBUTTONDOWN, false, true, false, true},
        {"a click on a selected claiming child reaches it", WM_LBUTTONDOWN, false, true, true, false},
        {"the surface's own key passes", WM_KEYDOWN, true, false, false, false},
        {"the surface's own click passes", WM_LBUTTONDOWN, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh child per case, owned by and placed on the surface, so no flag or selection
        // carries over.
        auto* child = new TClaimingControl(Surface.get(), Surface.get(), Log);
        child->SetName("Child");
        child->Claims = c.Claims;
        if (c.Selected) Surface->SetSelection({child});
        Log.clear();

        TControl* target = c.ToSurface ? static_cast<TControl*>(Surface.get()) : child;
        // MakeLParam packs 3 and 4 into lParam; wParam and the result start at 0.
        TMessage m{c.Msg, 0, MakeLParam(3, 4), 0};
        EXPECT_EQ(Designer->IsDesignMsg(target, m), c.Consumed);
        if (c.Consumed)
            EXPECT_EQ(Log, QStringList{QString("design Child 0x%1").arg(c.Msg, 0, 16)});
        else
            EXPECT_TRUE(Log.filter("design").isEmpty()) << Log.join(", ").toStdString();

        // Through the control's own message entry: the child sees only what
        // is not taken.
        if (!c.ToSurface) {
            Log.clear();
            // Perform goes through the control's own message entry, which consults the hook first;
            // the control logs only what got through.
            child->Perform(c.Msg, 0, MakeLParam(3, 4));
            EXPECT_EQ(Log.contains(QString("control 0x%1").arg(c.Msg, 0, 16)), !c.Consumed);
        }
        // Cleared before the child is deleted, so the next case starts with nothing selected.
        Surface->SetSelection({});
        delete child;
    }
}

TEST_F(ExtDesignerTest, MessageFilterWithoutSurfaceTakesNothing)
{
    // A hook given no form has no surface to design, so it takes nothing.
    TExtDesigner loose(Inspector.get());
    TClaimingControl child(nullptr, Surface.get(), Log);
    TMessage m{WM_KEYDOWN, 0, 0, 0};
    EXPECT_FALSE(loose.IsDesignMsg(&child, m));
}

// ---------------------------------------------------------------------------
// Notifications and capsules

TEST_F(ExtDesignerTest, InsertionWhileLoadingMakesNoCapsuleAndAfterwardsOne)
{
    // While the surface is loading, an inserted component gets no capsule.
    Surface->IncludeState(csLoading);
    TComponent* timer = Add("Timer1");
    EXPECT_EQ(Surface->CapsuleCount(), 0);
    Surface->ExcludeState(csLoading);

    // Removing and inserting again after loading is over makes the capsule.
    Surface->RemoveComponent(timer);
    Surface->InsertComponent(timer);
    EXPECT_EQ(Surface->CapsuleCount(), 1);
    // Told again: still one.
    Designer->Notification(timer, opInsert);
    EXPECT_EQ(Surface->CapsuleCount(), 1);
    // The capsule is the control standing for the component: parented to the surface and in design
    // state.
    auto* capsule = As<TCapsule>(Surface->ControlOfComponent(timer));
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Component(), timer);
    EXPECT_EQ(capsule->Parent(), Surface.get());
    EXPECT_TRUE(capsule->IsDesigning());
}

TEST_F(ExtDesignerTest, CapsuleStandsWhereTheDesignInformationSays)
{
    auto* timer = new TComponent(nullptr);
    timer->SetName("Timer1");
    // Trace: 200 × 65536 + 300 packs 200 in the high 16 bits and 300 in the low ones; the capsule
    // stands at Left 300, Top 200 with a 28 by 28 size.
    timer->SetDesignInfo(qint32(200 * 65536 + 300));
    Surface->InsertComponent(timer);
    TControl* capsule = Surface->ControlOfComponent(timer);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->BoundsRect(), Bounds(300, 200, 28, 28));
}

TEST_F(ExtDesignerTest, RemovalTakesTheCapsuleAlong)
{
    TComponent* freed = Add("Freed1");
    TComponent* moved = Add("Moved1");
    ASSERT_EQ(Surface->CapsuleCount(), 2);
    // Deleting a component and removing it from the surface each take its capsule along.
    delete freed;
    EXPECT_EQ(Surface->CapsuleCount(), 1);
    Surface->RemoveComponent(moved);
    EXPECT_EQ(Surface->CapsuleCount(), 0);
    delete moved;
}

TEST_F(ExtDesignerTest, CapsuleGoesWithItsComponentWhenNoHookHears)
{
    TComponent* timer = Add("Timer1");
    ASSERT_EQ(Surface->CapsuleCount(), 1);
    // Hook and surface are unlinked both ways first; the capsule still goes when its component is
    // deleted.
    Surface->SetDesigner(nullptr);
    Designer->SetForm(nullptr);
    delete timer;
    EXPECT_EQ(Surface->CapsuleCount(), 0);
}

TEST_F(ExtDesignerTest, ControlsAndRefusedComponentsGetNoCapsule)
{
    auto* button = new TClaimingControl(nullptr, Surface.get(), Log);
    button->SetName("Button1");
    // A control stands for itself on the surface, so it gets no capsule.
    Surface->InsertComponent(button);
    EXPECT_EQ(Surface->CapsuleCount(), 0);
    // Made with the surface as owner, a control is heard of before it is
    // one; its stray capsule goes with the next turn of the event loop.
    auto* made = new TClaimingControl(Surface.get(), Surface.get(), Log);
    // Delivers the posted events so the stray capsule's removal is done before counting.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Surface->CapsuleCount(), 0);
    EXPECT_EQ(Surface->ControlOfComponent(made), made);
    // A component made the same way keeps its capsule.
    TComponent* timer = new TComponent(Surface.get());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Surface->CapsuleCount(), 1);
    delete timer;
    EXPECT_EQ(Surface->CapsuleCount(), 0);

    // Bind deletes the old hook; the new one makes no capsules at all.
    Bind(new TNoCapsuleDesigner(Inspector.get()));
    Add("Timer1");
    EXPECT_EQ(Surface->CapsuleCount(), 0);
}

TEST_F(ExtDesignerTest, InspectorHearsOfSurfaceComponentsOnly)
{
    TComponent* timer = Add("Timer1");
    // Joining checks the name first.
    EXPECT_EQ(Log, (QStringList{"inspector rename Timer1 Timer1", "inspector insert Timer1"}));
    Log.clear();
    TComponent foreign(nullptr);
    foreign.SetName("Foreign");
    TFakeSurface other(Log);
    other.SetName("Other");
    // Only this surface's components and surfaces themselves reach the inspector: the foreign
    // component is not reported, while Other and the surface are reported as inserted.
    Designer->Notification(&foreign, opInsert);
    Designer->Notification(&other, opInsert);
    Designer->Notification(Surface.get(), opInsert);
    delete timer;
    EXPECT_EQ(Log, (QStringList{"inspector insert Other", "inspector insert Surface", "inspector remove Timer1"}));
    // Other surfaces get no capsule.
    EXPECT_EQ(Surface->CapsuleCount(), 0);
}

TEST_F(ExtDesignerTest, WithoutInspectorCapsulesAreStillMade)
{
    // With no inspector, inserts, renames, Modified and deletes log nothing, yet the capsule is
    // still made and taken away.
    Bind(new TExtDesigner(nullptr));
    TComponent* timer = Add("Timer1");
    EXPECT_EQ(Surface->CapsuleCount(), 1);
    timer->SetName("Timer2");
    Designer->Modified();
    delete timer;
    EXPECT_EQ(Surface->CapsuleCount(), 0);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(" | ").toStdString();
}

// ---------------------------------------------------------------------------
// Modified, rename, align form

TEST_F(ExtDesignerTest, ModifiedRefreshesInspectorThenHandles)
{
    auto* shape = new TCustomControl(Surface.get());
    shape->SetParent(Surface.get());
    shape->SetBounds(10, 20, 100, 50);
    Surface->SelectOnly(shape);
    shape->SetLeft(30);
    Log.clear();
    Designer->Modified();
    EXPECT_EQ(Log, QStringList{"inspector modified"});
    // Trace: after the move to Left 30, Modified realigns the selection handles, and the first
    // handle is expected at 26, four pixels left of the control.
    EXPECT_EQ(Surface->Handles(0)->Left(), 26);
}

TEST_F(ExtDesignerTest, RenameIsPassedOnAndNeverRefused)
{
    TComponent* shape = Add("Shape1");
    Log.clear();
    // The inspector hears both the old and the new name, and the rename stands.
    shape->SetName("Outline");
    EXPECT_EQ(shape->Name(), "Outline");
    EXPECT_EQ(Log, QStringList{"inspector rename Shape1 Outline"});
}

TEST_F(ExtDesignerTest, AlignFormFollowsThisSurface)
{
    TAlignSizeForm align(nullptr);
    EXPECT_EQ(Designer->GetAlignForm(), nullptr);
    // Setting the align form hands it to the inspector and points it at this surface.
    Designer->SetAlignForm(&align);
    EXPECT_EQ(Designer->GetAlignForm(), &align);
    EXPECT_EQ(Inspector->AlignForm(), &align);
    EXPECT_EQ(align.Surface(), Surface.get());

    TExtDesigner lonely(nullptr);
    TAlignSizeForm other(nullptr);
    // A hook with no surface and no inspector keeps no align form and leaves the form without a
    // surface.
    lonely.SetAlignForm(&other);
    EXPECT_EQ(lonely.GetAlignForm(), nullptr);
    EXPECT_EQ(other.Surface(), nullptr);
}

TEST_F(ExtDesignerTest, FreedFormsLeaveNoDanglingReferences)
{
    auto* align = new TAlignSizeForm(nullptr);
    Designer->SetAlignForm(align);
    Inspector->SetActiveSurface(Surface.get());
    // Deleting the align form clears the hook's reference to it.
    delete align;
    EXPECT_EQ(Designer->GetAlignForm(), nullptr);

    auto other = std::make_unique<TAlignSizeForm>(nullptr);
    other->SetSurface(Surface.get());
    // Deleting the surface clears every reference to it: the inspector's active surface, the other
    // align form's surface and the hook's surface.
    Surface.reset();
    EXPECT_EQ(Inspector->ActiveSurface(), nullptr);
    EXPECT_EQ(other->Surface(), nullptr);
    EXPECT_EQ(Designer->Surface(), nullptr);
}

TEST_F(ExtDesignerTest, FreedInspectorIsToldNothing)
{
    // Deleting the inspector clears the hook's reference, after which no call logs anything.
    Inspector.reset();
    EXPECT_EQ(Designer->InspectorForm(), nullptr);
    TComponent* timer = Add("Timer1");
    Designer->Modified();
    delete timer;
    EXPECT_TRUE(Log.isEmpty()) << Log.join(" | ").toStdString();
}

// ---------------------------------------------------------------------------
// Names

struct TUniqueNameCase {
    const char* Name;
    QStringList Existing;
    QString Base;
    QString Expected;
};

// Each case expects the lowest number from 1 not taken by the base plus a number, compared
// regardless of letter case; the bare base is not a taken name.
TEST_F(ExtDesignerTest, UniqueName)
{
    const std::vector<TUniqueNameCase> cases = {
        {"none taken", {}, "Shape", "Shape1"},
        {"the gap between taken names", {"Shape1", "Shape3"}, "Shape", "Shape2"},
        {"past a run", {"Shape1", "Shape2", "Shape3"}, "Shape", "Shape4"},
        {"letter case does not make a name free", {"SHAPE1"}, "Shape", "Shape2"},
        {"the base name itself does not count", {"Shape"}, "Shape", "Shape1"},
        {"other bases do not count", {"Label1"}, "Shape", "Shape1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::unique_ptr<TComponent>> made;
        // A fresh hook without capsules or inspector, so only the named components sit on the
        // surface; made frees them at the end of each case.
        Bind(new TNoCapsuleDesigner(nullptr));
        for (const QString& n : c.Existing) made.emplace_back(Add(n));
        EXPECT_EQ(Designer->UniqueName(c.Base), c.Expected);
    }
}

TEST_F(ExtDesignerTest, ComponentNamesOfAClassAndItsDescendants)
{
    Bind(new TNoCapsuleDesigner(nullptr));
    Add<TGnShape>("Shape1");
    Add<TGnLabel>("Label1");
    Add<TComponent>("Plain1");
    Add<TGnElement>("Element1");
    Add<TGnShape>("Shape2");

    // Collects the names handed to the callback in the order given: components of the type or a
    // subclass, in surface order; a non-class type or null gives none.
    auto namesOf = [this](const TTypeInfo* Type) {
        QStringList names;
        Designer->GetComponentNames(Type, [&names](const QString& S) { names << S; });
        return names;
    };
    EXPECT_EQ(namesOf(TypeInfo<TGnShape*>()), (QStringList{"Shape1", "Shape2"}));
    EXPECT_EQ(namesOf(TypeInfo<TGnElement*>()), (QStringList{"Shape1", "Label1", "Element1", "Shape2"}));
    EXPECT_EQ(namesOf(TypeInfo<TComponent*>()), (QStringList{"Shape1", "Label1", "Plain1", "Element1", "Shape2"}));
    EXPECT_EQ(namesOf(TypeInfo<int>()), QStringList{});
    EXPECT_EQ(namesOf(nullptr), QStringList{});
}

TEST_F(ExtDesignerTest, ComponentByNameAndNameOfComponent)
{
    TComponent* shape = Add("Shape1");
    // Lookup by name ignores letter case; an unknown name gives null, and a null component gives
    // an empty name.
    EXPECT_EQ(Designer->GetComponent("shape1"), shape);
    EXPECT_EQ(Designer->GetComponent("Shape2"), nullptr);
    EXPECT_EQ(Designer->GetComponentName(shape), "Shape1");
    EXPECT_EQ(Designer->GetComponentName(nullptr), "");
}

// ---------------------------------------------------------------------------
// Selection

TEST_F(ExtDesignerTest, SelectionsInOrderOrTheSurfaceAlone)
{
    TDesignerSelectionList list;
    Designer->GetSelections(&list);
    // With nothing selected, the surface itself is the one selection.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), Surface.get());

    TComponent* a = Add("A1");
    TComponent* b = Add("B1");
    Surface->SetSelection({b, a});
    TDesignerSelectionList two;
    Designer->GetSelections(&two);
    ASSERT_EQ(two.Count(), 2);
    // The order the selection was set in is kept, not the component order.
    EXPECT_EQ(two.Items(0), b);
    EXPECT_EQ(two.Items(1), a);
}

TEST_F(ExtDesignerTest, SelectComponentReplacesTheSelection)
{
    TComponent* a = Add("A1");
    TComponent* b = Add("B1");
    Surface->SetSelection({a});
    Log.clear();
    // The old selection is replaced, not added to, and the inspector is not told.
    Designer->SelectComponent(b);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(" | ").toStdString();
    EXPECT_EQ(Surface->Selection(), QList<TComponent*>{b});
}

TEST_F(ExtDesignerTest, SelectionChangedAndAcceptsComponentDefaults)
{
    TComponentList list;
    // With the defaults, a selection change does nothing the log shows, and every component is
    // accepted.
    Designer->SelectionChanged(&list);
    EXPECT_TRUE(Log.isEmpty());
    TComponent c(nullptr);
    EXPECT_TRUE(Designer->AcceptsComponent(&c));
}

// ---------------------------------------------------------------------------
// Grid

struct TGridCase {
    const char* Name;
    int GridX, GridY;
    int Dots;
};

TEST_F(ExtDesignerTest, GridStepOfZeroIsRefused)
{
    Surface->SetGridX(4);
    // A zero step throws EInvalidOperation and leaves the step as it was; GridY keeps its starting
    // value of 8.
    EXPECT_THROW(Surface->SetGridX(0), EInvalidOperation);
    EXPECT_THROW(Surface->SetGridY(0), EInvalidOperation);
    EXPECT_EQ(Surface->GridX(), 4);
    EXPECT_EQ(Surface->GridY(), 8);
}

TEST_F(ExtDesignerTest, GridDots)
{
    // Trace for 8 by 8 on 100 by 50: columns at 0, 8, ..., 96 give 13 and rows at 0, 8, ..., 48
    // give 7, so 91 dots. For 10 by 25 the rows are 0 and 25, since 50 lies past the last pixel
    // row, giving 10 × 2.
    const std::vector<TGridCase> cases = {
        {"8 by 8 on 100 x 50", 8, 8, 13 * 7},
        {"10 by 25: the dots on the far edges fall outside", 10, 25, 10 * 2},
        {"a step of 1 across draws nothing", 1, 8, 0},
        {"a step of 1 down draws nothing", 8, 1, 0},
    };
    Surface->SetBounds(0, 0, 100, 50);
    Surface->SetColor(clWhite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Surface->SetGridX(quint8(c.GridX));
        Surface->SetGridY(quint8(c.GridY));
        // The widget is rendered into an image so the black dots on the white background can be
        // counted pixel by pixel.
        const QImage image = Surface->Widget()->grab().toImage();
        ASSERT_EQ(image.size(), QSize(100, 50));
        int dots = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::black)) ++dots;
        EXPECT_EQ(dots, c.Dots);
        if (c.Dots > 0) {
            // Dots start at the origin and fall on whole grid steps; the pixel right after the
            // first dot stays white.
            EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(c.GridX, c.GridY), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::white));
        }
    }
}

// ---------------------------------------------------------------------------
// Refused operations

struct TRefusedCase {
    int Number;
    std::function<void(TExtDesigner&)> Call;
};

TEST_F(ExtDesignerTest, UnservedOperationsRaiseTheirNumbers)
{
    // Every operation the hook does not serve throws "Internal Error N33" followed by that
    // operation's own number.
    TMethod method;
    TDesignerSelectionList list;
    const std::vector<TRefusedCase> cases = {
        {1, [](TExtDesigner& d) { d.CreateMethod("Click", nullptr); }},
        {2, [&](TExtDesigner& d) { d.GetMethodName(method); }},
        {3, [](TExtDesigner& d) { d.GetMethods(nullptr, [](const QString&) {}); }},
        {4, [](TExtDesigner& d) { d.GetPrivateDirectory(); }},
        {6, [](TExtDesigner& d) { d.MethodExists("Click"); }},
        {7, [](TExtDesigner& d) { d.RenameMethod("A", "B"); }},
        {9, [&](TExtDesigner& d) { d.SetSelections(&list); }},
        {10, [](TExtDesigner& d) { d.ShowMethod("Click"); }},
        {15, [](TExtDesigner& d) { d.GetObject("A"); }},
        {16, [](TExtDesigner& d) { d.GetObjectName(nullptr); }},
        {17, [](TExtDesigner& d) { d.GetObjectNames(nullptr, [](const QString&) {}); }},
        {18, [&](TExtDesigner& d) { d.MethodFromAncestor(method); }},
        {19, [](TExtDesigner& d) { d.CreateComponent(TComponent::StaticClass(), nullptr, 0, 0, 10, 10); }},
        {20, [](TExtDesigner& d) { d.IsComponentLinkable(nullptr); }},
        {21, [](TExtDesigner& d) { d.MakeComponentLinkable(nullptr); }},
        {22, [](TExtDesigner& d) { d.GetRoot(); }},
        {23, [](TExtDesigner& d) { d.Revert(nullptr, nullptr); }},
        {24, [](TExtDesigner& d) { d.GetIsDormant(); }},
        {25, [](TExtDesigner& d) { d.HasInterface(); }},
        {26, [](TExtDesigner& d) { d.HasInterfaceMember("A"); }},
        {27, [](TExtDesigner& d) { d.AddInterfaceMember("A"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(ErrorOf([&] { c.Call(*Designer); }), QString("Internal Error N33 %1").arg(c.Number));
    }
    // Through the interface, the same.
    classlib::TFormDesigner& base = *Designer;
    // Called through the base interface, the override raises the same number.
    EXPECT_EQ(ErrorOf([&] { base.GetRoot(); }), "Internal Error N33 22");
    // No refused call reaches the inspector.
    EXPECT_TRUE(Log.isEmpty());
}

} // namespace
} // namespace designer_framework::test
