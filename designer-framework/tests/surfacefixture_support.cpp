/*
 * Defines the test classes' class info, registers a component editor for TTicker that counts
 * edits, and builds each test's fixture: a named, shown surface bound to a TExtDesigner that
 * reports to the logging inspector. The mouse and key helpers turn client points into QTest events
 * on a control's widget, so a test drives the surface through the same event path a person's input
 * takes.
 */
#include "designer-framework/tests/surfacefixture.h"

#include "classlib/core/classbuilder.h"
#include "classlib/design/componenteditor.h"

#include <QApplication>

namespace designer_framework::test {

const TClassInfo& TShape::StaticClass()
{
    // Built once, on the first call, and kept in a function-local static; Kind's default is
    // declared so that an unchanged Kind counts as default.
    static const TClassInfo& info = TClassBuilder<TShape>("TShape")
        .Prop("Kind", &TShape::Kind).Default(skRectangle)
        .Prop("Sides", &TShape::Sides)
        .Build();
    return info;
}

TShape::TShape(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Every new shape starts at 65 by 41 pixels; Put then sets its real bounds.
    SetBounds(0, 0, 65, 41);
}

const TClassInfo& TBox::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TBox>("TBox").Build();
    return info;
}

const TClassInfo& TTicker::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TTicker>("TTicker").Build();
    return info;
}

namespace {

class TTickerEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    // A double click in the designer reaches this editor; tests read TTicker::Edits to see that it
    // ran.
    void Edit() override { ++TTicker::Edits; }
};

struct TRegisterEditor {
    // A namespace-scope object whose constructor runs before main, so the editor is registered
    // before any test makes a surface.
    TRegisterEditor() { RegisterComponentEditor(TTicker::StaticClass(), ComponentEditorClass<TTickerEditor>()); }
} RegisterEditor;

} // namespace

SurfaceTest::SurfaceTest()
{
    Surface->SetName("Surface");
    Surface->SetBounds(50, 40, 400, 300);
    Surface->Show();
    Designer = new TExtDesigner(Inspector.get());
    Surface->SetInspector(Designer);
    // Setup's own notices are dropped, so each test's log starts empty.
    Log.clear();
}

SurfaceTest::~SurfaceTest()
{
    // A test that ends mid-drag would otherwise leave the mouse captured or the cursor clipped for
    // the next test.
    SetCaptureControl(nullptr);
    ClipCursor(nullptr);
}

void SurfaceTest::Press(TControl* C, TPoint At, Qt::MouseButton B, Qt::KeyboardModifiers M)
{
    QTest::mousePress(C->Widget(), B, M, QPoint(At.X, At.Y));
}

void SurfaceTest::MoveTo(TControl* C, TPoint At)
{
    QTest::mouseMove(C->Widget(), QPoint(At.X, At.Y));
}

void SurfaceTest::Release(TControl* C, TPoint At, Qt::MouseButton B)
{
    QTest::mouseRelease(C->Widget(), B, {}, QPoint(At.X, At.Y));
}

void SurfaceTest::DoubleClick(TControl* C, TPoint At)
{
    // What a window system sends for a double click; QTest sends only the third.
    Press(C, At);
    Release(C, At);
    // Press, release, double click, release: the full sequence a real double click produces.
    QTest::mouseDClick(C->Widget(), Qt::LeftButton, {}, QPoint(At.X, At.Y));
    Release(C, At);
}

void SurfaceTest::Key(Qt::Key K, Qt::KeyboardModifiers M)
{
    // Keys always go to the surface's widget, whatever control a test last touched.
    QTest::keyClick(Surface->Widget(), K, M);
}

void SurfaceTest::Drag(TControl* C, TPoint From, TPoint To)
{
    Press(C, From);
    MoveTo(C, To);
    Release(C, To);
}

QList<TComponent*> SurfaceTest::Selected() const
{
    QList<TComponent*> list;
    // The list keeps the surface's selection order, so index 0 is what GetSelectedComponent(0)
    // returns.
    for (int i = 0; i < Surface->SelectionCount(); ++i) list.append(Surface->GetSelectedComponent(i));
    return list;
}

bool SurfaceTest::HandlesShown() const
{
    // True only if every one of the eight handles is visible; one hidden handle makes it false.
    for (int i = 0; i < 8; ++i)
        if (!Surface->Handles(i)->Visible()) return false;
    return true;
}

} // namespace designer_framework::test
