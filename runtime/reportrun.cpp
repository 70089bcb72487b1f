// The report run: event bindings from the "Events" list, the page order
// with its groups, and one metafile per output page.

#include "runtime/report.h"

#include "runtime/band.h"
#include "runtime/host.h"
#include "runtime/pageorder.h"
#include "runtime/paper.h"
#include "runtime/reporterror.h"

#include "classlib/core/messagetext.h"
#include "classlib/core/stringlist.h"
#include "classlib/core/streams.h"
#include "classlib/core/sysutils.h"
#include "classlib/graphics/gdiconsts.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafiledc.h"

#include <QSet>

#include <memory>

namespace runtime {

using namespace classlib;

namespace {

// Event property names tried on a page and on each of its components. A binding's key is the
// element path followed by one of these names, such as "Page1.Label1.GetText". PruneEvents keeps
// bindings only for these names on pages that load.
const char* const ElementEvents[] = {"BeforePrint", "AfterPrint", "AskData", "GetText", "OwnerDraw"};

// BindEvent looks up a handler by at most this many leading characters of the bound name.
constexpr int MaxHandlerName = 255;

// Strips every character up to 0x20, so tabs and line breaks go as well as spaces: "\t OnTotal \r"
// becomes "OnTotal". An all-blank value becomes empty, which PruneEvents drops.
QString TrimBlanks(const QString& S)
{
    qsizetype b = 0, e = S.size();
    while (b < e && S[b].unicode() <= 0x20) ++b;
    while (e > b && S[e - 1].unicode() <= 0x20) --e;
    return S.mid(b, e - b);
}

// "Key=Value" lines by key without regard to (ASCII) case; the first line
// of a key wins, as a lookup by name finds it first.
QHash<QString, QString> IndexLines(const TStrings& Lines)
{
    // The value is everything after the first '=', so "A.B=C=D" maps "A.B" to "C=D". Lines without
    // '=' are skipped, and keys are upper-cased but not trimmed.
    QHash<QString, QString> index;
    for (int i = 0; i < Lines.Count(); ++i) {
        const QString line = Lines.Get(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = UpperCase(line.left(eq));
        if (!index.contains(key)) index.insert(key, line.mid(eq + 1));
    }
    return index;
}

// The keys of the lines bound to page PageName or its elements, each once,
// in list order.
QStringList KeysOfPage(const TStrings& Lines, const QString& PageName)
{
    // The dot in the prefix keeps "Page1." from matching "Page10.Label.GetText". Keys come back in
    // the case they were written, while duplicates are compared in upper case, so
    // "page1.A.GetText" and "PAGE1.A.GETTEXT" yield only the first.
    const QString prefix = UpperCase(PageName + QLatin1Char('.'));
    QStringList keys;
    QSet<QString> seen;
    for (int i = 0; i < Lines.Count(); ++i) {
        const QString line = Lines.Get(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = line.left(eq);
        const QString upper = UpperCase(key);
        if (upper.startsWith(prefix) && !seen.contains(upper)) {
            seen.insert(upper);
            keys << key;
        }
    }
    return keys;
}

// The AskData handler of design runs, a method of the report that is not
// published.
const TMethodInfo& DesignAskDataMethod()
{
    // Built once, on the first call. The invoker casts Self to TQXReport, so any TMethod made from
    // this info must carry a report as its object, as BindEvents does with this.
    static const TMethodInfo info = [] {
        TMethodInfo m;
        m.Name = QStringLiteral("DesignAskData");
        m.Signature = TQXAskData::Signature();
        m.Invoker = std::make_shared<const TQXAskData::TInvoker>(
            [](TObject* Self, TObject* Sender, bool& NeedData) {
                static_cast<TQXReport*>(Self)->DesignAskData(Sender, NeedData);
            });
        m.Owner = &TQXReport::StaticClass();
        return m;
    }();
    return info;
}

// Restores a flag on every way out.
class TFlagScope {
public:
    // The old value is read before the new one is set, and the destructor puts it back, also when
    // an exception leaves the scope. Copying is deleted so the saved value is restored exactly
    // once.
    TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FOld(Flag) { FFlag = Value; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

void TQXReport::Prepare()
{
    // Pages of an earlier run go first, so an unloaded report or a failed run leaves none of them
    // behind.
    ClearPages();
    if (!IsLoaded()) return;
    SetState({rsRunning});
    // A request is only ever made while a run is under way: none outlives it.
    TFlagScope cancel(FCancelRequested, false);
    try {
        PruneEvents();
        FBindings = std::make_unique<QHash<QString, QString>>(IndexLines(*FEvents));
        // A report being designed runs as a design run even when Prepare is called directly. It
        // then fires no report or page events and renders each page of the document once, in
        // document order, instead of following the page order.
        if (!FDesignRun && IsDesigning()) FDesignRun = true;
        if (!FDesignRun) BeforeReport(this);
        // FBody is put back to its start on every run, so a second Prepare reads it from the
        // beginning again.
        FBody->SetPosition(0);
        if (FDesignRun) {
            for (int i = 0; i < FHost->GetPageCount(); ++i) RenderPaper(i);
        } else {
            RunPageOrder();
        }
        if (!FDesignRun) {
            // One last check after the final page, so a request made during it ends the run before
            // AfterReport.
            CheckCancelRequest();
            AfterReport(this);
        }
        FBindings.reset();
        // A finished run keeps exactly rsLoaded and rsPrepared. The whole state set is emptied
        // first, which also drops rsRunning.
        FState = {};
        SetState({rsLoaded, rsPrepared});
    } catch (const EAbort&) {
        FBindings.reset();
        ClearState({rsRunning});
    } catch (...) {
        FBindings.reset();
        ClearState({rsRunning});
        throw;
    }
}

void TQXReport::DesignPrepare()
{
    // FDesignRun holds only while Prepare runs and returns to its old value afterwards, also if
    // Prepare throws.
    TFlagScope design(FDesignRun, true);
    Prepare();
}

void TQXReport::DesignAskData(TObject*, bool& NeedData)
{
    // Given to every band of a design run as its AskData; it answers true to each request.
    NeedData = true;
}

// Rebuilds FEvents from the bindings that still apply. For each page that loads, it keeps the five
// event keys of the page and of each of its components, with values trimmed and blank ones
// dropped. Keys take the case of the current names, and a key bound twice keeps its first value.
// Example: "Page1.Label1.GetText= OnText " becomes "Page1.Label1.GetText=OnText", while a line for
// a component no longer on Page1 is left out.
void TQXReport::PruneEvents()
{
    // Without a loaded document the list is left as it is.
    if (!IsLoaded()) return;
    const QHash<QString, QString> old = IndexLines(*FEvents);
    auto pruned = std::make_unique<TStringList>();
    auto copyKey = [&](const QString& Key) {
        const QString value = TrimBlanks(old.value(UpperCase(Key)));
        if (!value.isEmpty()) pruned->Add(Key + QLatin1Char('=') + value);
    };
    for (int i = 0; i < FHost->GetPageCount(); ++i) {
        std::unique_ptr<TQXPaper> page;
        try {
            // The page from LoadPaper is owned here and freed once its names have been read.
            page.reset(LoadPaper(i));
        } catch (const EQXError&) {
            // A page that cannot be read fails the run only when it is
            // rendered; until then its bindings stay as they are.
            for (const QString& key : KeysOfPage(*FEvents, FHost->GetPageName(i))) copyKey(key);
            // Such a page keeps every key with its prefix, including keys whose event name is not
            // in ElementEvents.
            continue;
        }
        const QString pagePrefix = page->Name() + QLatin1Char('.');
        for (const char* event : ElementEvents) copyKey(pagePrefix + QLatin1String(event));
        for (int c = 0; c < page->ComponentCount(); ++c) {
            const QString prefix = pagePrefix + page->Components(c)->Name() + QLatin1Char('.');
            for (const char* event : ElementEvents) copyKey(prefix + QLatin1String(event));
        }
    }
    // FEvents is replaced only after every page has been gone through. An exception other than
    // EQXError from LoadPaper leaves the old list in place.
    FEvents = std::move(pruned);
}

void TQXReport::BindEvents(TQXPaper* Paper)
{
    // A design run takes nothing from the list: it only sets each band's AskData to the report's
    // own handler.
    if (FDesignRun) {
        // Needs no owner: the handler is the report's own.
        const TMethod designAskData{&DesignAskDataMethod(), this};
        for (int i = 0; i < Paper->ComponentCount(); ++i)
            if (auto* band = dynamic_cast<TQXBand*>(Paper->Components(i))) band->AskData = designAskData;
        return;
    }
    // Handlers are looked up among the owner's methods, so without an owner a normal run binds
    // nothing.
    if (!Owner()) return;
    const QString pagePrefix = Paper->Name() + QLatin1Char('.');
    // The page's own events are bound before those of its components, and each element's events
    // are bound before DoBindComponent is called for it.
    for (const char* event : ElementEvents) BindEvent(Paper, pagePrefix, QLatin1String(event));
    DoBindComponent(Paper);
    for (int i = 0; i < Paper->ComponentCount(); ++i) {
        TComponent* c = Paper->Components(i);
        const QString prefix = pagePrefix + c->Name() + QLatin1Char('.');
        for (const char* event : ElementEvents) BindEvent(c, prefix, QLatin1String(event));
        DoBindComponent(c);
    }
}

// Binds one event only when the element's class has a settable method property of that name, a
// binding exists, and the owner has a method of that name with the property's signature. If any
// check fails, the event is left as it is. Example: Prefix "Page1.Label1." and EventName "GetText"
// look up the key "PAGE1.LABEL1.GETTEXT".
void TQXReport::BindEvent(TComponent* Component, const QString& Prefix, const QString& EventName)
{
    if (!Owner() || !Component) return;
    const TPropInfo* prop = Component->ClassType()->FindProp(EventName);
    if (!prop || prop->Kind() != TTypeKind::tkMethod || !prop->SetMethod) return;
    const QString key = UpperCase(Prefix + EventName);
    // During a run the index built by Prepare is used; outside a run, FEvents is indexed anew on
    // every call.
    const QString value = FBindings ? FBindings->value(key) : IndexLines(*FEvents).value(key);
    if (value.isEmpty()) return;
    const TMethodInfo* method = Owner()->ClassType()->FindMethod(QStringView(value).left(MaxHandlerName));
    // A handler with another parameter list would be called with the wrong
    // arguments: it stays unbound, as a missing one does.
    if (!method || method->Signature != prop->PropType->Signature) return;
    prop->SetMethod(*Component, TMethod{method, Owner()});
}

void TQXReport::RenderPaper(int Index)
{
    // Errors from LoadPaper reach the caller; the page is freed when this function returns.
    const std::unique_ptr<TQXPaper> page(LoadPaper(Index));
    page->SetReport(this);
    const QString pageName = page->Name();
    bool proceed = true;
    if (!FDesignRun) {
        CheckCancelRequest();
        BeforePage(this, pageName, proceed);
    }
    // A page refused by BeforePage produces no output and gets no AfterPage.
    if (!proceed) return;
    BindEvents(page.get());
    // Each pass records one output page, and a page that still overflows after a pass is rendered
    // again. One designed page can therefore give several output pages.
    do {
        CheckCancelRequest();
        auto metafile = std::make_unique<TMetafile>();
        metafile->SetEnhanced(true);
        // The metafile takes the page's size, and the canvas maps in hundredths of a millimetre
        // with y growing upwards.
        metafile->SetMMWidth(page->QXWidth());
        metafile->SetMMHeight(page->QXHeight());
        {
            // The canvas ends with this block, before the metafile is kept.
            TMetafileCanvas canvas(*metafile);
            canvas.DC().SetMapMode(MM_HIMETRIC);
            page->Process(canvas);
            page->PaintAll(canvas);
        }
        // A normal run drops a page without printable controls unless FShowEmptyPages is set.
        // FPages takes ownership only after push_back succeeds; otherwise the unique_ptr deletes
        // the metafile.
        if (FDesignRun || FShowEmptyPages || page->HasPrintableControls()) {
            FPages.push_back(metafile.get());
            metafile.release();
        }
        // Reset comes before the loop tests for overflow.
        page->Reset();
        if (FDesignRun) break;
    } while (page->HasOverflow());
    if (!FDesignRun) {
        CheckCancelRequest();
        AfterPage(this, pageName);
    }
}

void TQXReport::RunPageOrder()
{
    ProcessOrder(SplitOrderLines(FHost->PageOrder()));
}

// Walks the flat order once. A group item holds End, the index just past its last member. Open
// groups wait on a stack and close with AfterGroup before the item at their End. Example: [G(End
// 3), P1, P2, P3] gives BeforeGroup G, P1, P2, AfterGroup G, P3.
void TQXReport::ProcessOrder(const QStringList& Lines)
{
    const std::vector<TQXOrderItem> order = InterpretPageOrder(Lines);
    struct TOpenGroup {
        int End;
        QString Name;
    };
    std::vector<TOpenGroup> open;
    const int n = int(order.size());
    int i = 0;
    for (;;) {
        // Groups end where their members do, innermost first.
        while (!open.empty() && i >= open.back().End) {
            const QString name = std::move(open.back().Name);
            open.pop_back();
            CheckCancelRequest();
            AfterGroup(this, name);
        }
        // The end test comes after the closing loop, so groups that end together with the order
        // still get AfterGroup.
        if (i >= n) break;
        const TQXOrderItem& item = order[size_t(i)];
        if (item.Kind == TQXOrderItem::okPage) {
            const int index = FHost->IndexOfPage(item.Name);
            // A page name that the document lacks fails the run with an error naming it.
            if (index < 0) RaiseReportError(Format("Page %s of the page order is not in the document", {PrintableText(item.Name)}));
            RenderPaper(index);
        } else if (item.Kind == TQXOrderItem::okGroup) {
            bool proceed = true;
            CheckCancelRequest();
            BeforeGroup(this, item.Name, proceed);
            if (!proceed) {
                // A refused group is skipped whole and gets no AfterGroup. i is already the first
                // item after the group, so ++i is bypassed.
                i = item.End;
                continue;
            }
            // At most MaxOrderDepth groups can be open at once; one more raises an error.
            if (open.size() >= size_t(MaxOrderDepth))
                RaiseReportError(QStringLiteral("The page order nests groups too deeply"));
            open.push_back({item.End, item.Name});
        }
        ++i;
    }
}

} // namespace runtime
