/*
 * Mirrors the label's state onto a runtime label and lets that runtime label measure the text, so
 * the design view sizes as the print does. PrintElement syncs the runtime label, and AdjustSize
 * copies its measured box back into the stored units. Setters for caption, alignment, wrap and
 * angle all end in AdjustSize, which does nothing while loading or with AutoSize off. The caption
 * is streamed as bytes in the font's code page. Loaded decodes them again once the font read after
 * them is known.
 */
#include "designer/elements/label.h"

#include "designer/document/designstate.h"
#include "designer/elements/printcanvas.h"

#include "runtime/label.h"

#include "classlib/core/classbuilder.h"
#include "classlib/core/stringlist.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/canvas.h"
#include "classlib/graphics/font.h"

namespace designer {

using namespace classlib;

const TClassInfo& TQXLabel::StaticClass()
{
    static const TClassInfo& info = TClassBuilder<TQXLabel>("TQXLabel")
        // Always stored: the font is, and a stored font is the label's own
        // unless the stream says to follow the parent's.
        .Prop("ParentFont", &TControl::ParentFont, &TQXLabel::SetStoredParentFont)
        .Prop("Caption", &TCustomControl::Caption, &TQXLabel::SetCaption).Type(TypeInfo<TCaption>())
        .Encoded(&TQXLabel::StoredCaption, &TQXLabel::SetStoredCaption)
        .Prop("Font", &TControl::Font, &TQXLabel::SetFont).Stored(false)
        .Prop("QXFont", &TQXLabel::StreamFont, &TQXLabel::SetFont)
        .Prop("Lines", &TQXLabel::Lines, &TQXLabel::SetLines).Stored(false)
        .Prop("Alignment", &TQXLabel::Alignment, &TQXLabel::SetAlignment)
        .Prop("AutoSize", &TQXLabel::AutoSize, &TQXLabel::SetAutoSize)
        .Prop("WordWrap", &TQXLabel::WordWrap, &TQXLabel::SetWordWrap)
        .Prop("TextAngle", &TQXLabel::TextAngle, &TQXLabel::SetTextAngle)
        .Build();
    return info;
}

TQXLabel::TQXLabel(TComponent* AOwner) : TQXControl(AOwner), FLines(new TStringList)
{
    SetParentFont(true);
    FAutoSize = true;
    // The label's UpdateBounds fits the text only once the label has a parent, so until it is
    // placed the box stays the 2000 by 2000 units the base gives it.
    UpdateBounds();
}

TQXLabel::~TQXLabel()
{
    delete FLines;
}

QByteArray TQXLabel::StoredCaption() const
{
    return FStoredCaption.Encode(Caption(), CharsetToCodePage(Font()->Charset()));
}

void TQXLabel::SetStoredCaption(const QByteArray& Value)
{
    FStoredCaption = TStoredText(Value, CharsetToCodePage(Font()->Charset()));
    // Read text is taken as it decodes; Loaded decodes it again once the
    // font's character set is known.
    TCustomControl::SetCaption(FStoredCaption.Text());
}

void TQXLabel::SetCaption(const QString& Value)
{
    // Refused here rather than at the next save, page switch or preview,
    // which would all fail until the text changed.
    EncodeCodePage(Value, CharsetToCodePage(Font()->Charset()));
    TCustomControl::SetCaption(Value);
}

void TQXLabel::SetFont(const TFont* Value)
{
    // With a null font the check is skipped. Otherwise the current caption must encode in the new
    // font's code page before the font is taken, so a failing font leaves both caption and font
    // unchanged.
    if (Value) EncodeCodePage(Caption(), CharsetToCodePage(Value->Charset()));
    TControl::SetFont(Value);
}

TStrings* TQXLabel::Lines() const
{
    // The same list is refilled from the caption on each call, so a pointer held from an earlier
    // call shows the latest caption.
    FLines->SetText(Caption());
    return FLines;
}

void TQXLabel::SetLines(const TStrings* Value)
{
    FLines->Assign(Value);
    QString text = FLines->Text();
    // For example, lines "a" and "b" give "a\r\nb\r\n", which becomes "a\r\nb".
    text.chop(2);  // the final line break
    SetCaption(text);
}

void TQXLabel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    // This and SetTextAngle keep one rule: a non-zero angle only ever goes with left alignment.
    if (FAlignment != taLeftJustify) FTextAngle = TQXTextAngle(0);
    Invalidate();
    AdjustSize();
}

void TQXLabel::SetAutoSize(bool Value)
{
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustSize();
}

void TQXLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    AdjustSize();
    Invalidate();
}

void TQXLabel::SetTextAngle(TQXTextAngle Value)
{
    if (Value == FTextAngle) return;
    FTextAngle = Value;
    if (FTextAngle != 0) FAlignment = taLeftJustify;
    Invalidate();
    AdjustSize();
}

void TQXLabel::Loaded()
{
    // The caption came before the font's character set.
    const int codePage = CharsetToCodePage(Font()->Charset());
    // A code page of 0 means no bytes were read. A caption that differs from the decoded text was
    // set after reading and is kept.
    if (FStoredCaption.CodePage() != 0 && FStoredCaption.CodePage() != codePage &&
        Caption() == FStoredCaption.Text())
        SetStoredCaption(FStoredCaption.Bytes());
    TQXControl::Loaded();
}

runtime::TQXControl* TQXLabel::NewPrintElement() const
{
    return new runtime::TQXLabel(nullptr);
}

void TQXLabel::SyncPrintElement(runtime::TQXControl& Element) const
{
    TQXControl::SyncPrintElement(Element);
    auto& label = static_cast<runtime::TQXLabel&>(Element);
    label.SetCaption(Caption());
    label.SetAlignment(FAlignment);
    label.SetAutoSize(FAutoSize);
    label.SetWordWrap(FWordWrap);
    label.SetTextAngle(FTextAngle);
    // The font as a run reads it: its height in the page's units.
    label.SetQXFont(Font());
    label.QXFont()->SetHeight(runtime::FontHeightToReportUnits(*Font()));
}

void TQXLabel::AdjustSize()
{
    // While loading, the stored box is kept as read.
    if (!FAutoSize || IsLoading()) return;
    auto& print = static_cast<runtime::TQXLabel&>(PrintElement());
    TCanvas& canvas = MeasureCanvas();
    {
        // This scope closes before the box is set, so the measuring canvas has its mapping back
        // first.
        TReportUnits units(canvas);
        print.AdjustSize(canvas);
    }
    if (ScaleUnlocked()) {
        SetUnits(print.QXLeft(), print.QXTop(), print.QXWidth(), print.QXHeight());
        TScaleLock lock;
        // The base UpdateBounds is called by name so AdjustSize is not entered again. The lock
        // keeps SetBounds from writing rounded pixels back over the measured units.
        TQXControl::UpdateBounds();
    } else {
        ShowUnits(print.QXLeft(), print.QXTop(), print.QXWidth(), print.QXHeight());
    }
}

void TQXLabel::UpdateBounds()
{
    TQXControl::UpdateBounds();
    if (Parent()) AdjustSize();
}

void TQXLabel::UpdateContent()
{
    AdjustSize();
}

void TQXLabel::PaintName()
{
    // A label with text shows that text, so the name caption is drawn only for an empty caption.
    if (Caption().isEmpty()) TQXControl::PaintName();
}

void TQXLabel::TextChanged()
{
    TQXControl::TextChanged();
    Invalidate();
    if (Parent()) AdjustSize();
}

void TQXLabel::FontChanged()
{
    TQXControl::FontChanged();
    // Through UpdateBounds the label is fitted again to the new font once it has a parent.
    UpdateBounds();
}

} // namespace designer
