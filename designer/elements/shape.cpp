/*
 * Publishes the shape element's kind, brush and pen as properties and passes them, with the base
 * element's settings, to the runtime shape that paints it. The element owns its brush and pen; the
 * setters copy a given value into them and repaint.
 */
#include "designer/elements/shape.h"

#include "classlib/core/classbuilder.h"
#include "classlib/graphics/brush.h"
#include "classlib/graphics/pen.h"

namespace designer {

using namespace classlib;
using namespace runtime;

const TClassInfo& TQXShape::StaticClass()
{
    // Built once on the first call; property writes go through SetShape, SetBrush and SetPen, so
    // each one also repaints.
    static const TClassInfo& info = TClassBuilder<TQXShape>("TQXShape")
        .Prop("Shape", &TQXShape::Shape, &TQXShape::SetShape)
        .Prop("Brush", &TQXShape::Brush, &TQXShape::SetBrush)
        .Prop("Pen", &TQXShape::Pen, &TQXShape::SetPen)
        .Build();
    return info;
}

TQXShape::TQXShape(TComponent* AOwner) : TQXControl(AOwner), FBrush(new TBrush), FPen(new TPen)
{
    FBrush->SetColor(clWhite);
    FPen->SetColor(clBlack);
    // An edit of a single pen or brush value shows at once too.
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
    FPen->OnChange = [this](TObject*) { Invalidate(); };
}

TQXShape::~TQXShape()
{
    delete FBrush;
    delete FPen;
}

void TQXShape::SetShape(TQXShapeKind Value)
{
    FShape = Value;
    Invalidate();
}

void TQXShape::SetBrush(const TBrush* Value)
{
    FBrush->Assign(Value);
    Invalidate();
}

void TQXShape::SetPen(const TPen* Value)
{
    FPen->Assign(Value);
    Invalidate();
}

runtime::TQXControl* TQXShape::NewPrintElement() const
{
    return new runtime::TQXShape(nullptr);
}

void TQXShape::SyncPrintElement(runtime::TQXControl& Element) const
{
    TQXControl::SyncPrintElement(Element);
    // The cast relies on NewPrintElement having made a runtime::TQXShape; the base has already
    // synced frame, shadow and background.
    auto& shape = static_cast<runtime::TQXShape&>(Element);
    shape.SetShape(FShape);
    shape.SetPen(FPen);
    shape.SetBrush(FBrush);
}

} // namespace designer
