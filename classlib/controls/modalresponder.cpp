/*
 * Routes modal requests (messages, colours, fonts, files, printing and modal forms) through
 * RunModal. An installed responder answers if there is one; otherwise the program's own dialogs
 * do, or, without an interactive session, the request is written to stderr and gets the most
 * cautious answer. ModalOwner picks the window a dialog stays above: a window being closed, then
 * the active window, the active modal widget, then the main form. TDialogOwner makes that window
 * the dialog's transient parent while it lives. TModalScript installs itself as the responder,
 * records each request and answers from a queue in order, counting the requests it did not expect.
 */
#include "classlib/controls/modalresponder.h"

#include "classlib/controls/application.h"
#include "classlib/controls/form.h"
#include "classlib/controls/printsetupdialog.h"
#include "classlib/graphics/font.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace classlib {

namespace {

// A function-local static, built on first use; an empty responder means none is installed.
TModalResponder& Installed()
{
    static TModalResponder responder;
    return responder;
}

// The answer nobody gave: the most cautious button there is.
TModalResult CautiousAnswer(const TModalRequest& Request)
{
    // Only message boxes have buttons to choose from; every other kind is cancelled.
    if (Request.Kind != TModalKind::Message)
        return mrCancel;
    // Ordered from most to least cautious. For example, buttons {mbYes, mbNo} give mrNo, {mbOK}
    // gives mrOk, and a set with none of these gives mrCancel.
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbAbort, mbIgnore, mbOK, mbYes, mbRetry})
        if (Request.Buttons.Contains(b))
            return ModalResultOfButton(b);
    return mrCancel;
}

TModalResult ShowMessageBox(const TModalRequest& Request)
{
    QMessageBox box(ModalOwner());
    // An empty caption takes the application's title.
    box.setWindowTitle(Request.Caption.isEmpty() ? Application()->Title() : Request.Caption);
    box.setText(Request.Text);
    switch (Request.DlgType) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
    }
    static constexpr struct {
        TMsgDlgBtn Button;
        QMessageBox::StandardButton Qt;
    } standard[] = {
        {mbYes, QMessageBox::Yes},       {mbNo, QMessageBox::No},          {mbOK, QMessageBox::Ok},
        {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort},    {mbRetry, QMessageBox::Retry},
        {mbIgnore, QMessageBox::Ignore}, {mbNoToAll, QMessageBox::NoToAll}, {mbYesToAll, QMessageBox::YesToAll},
        {mbHelp, QMessageBox::Help},
    };
    // Pairs each added button with its TMsgDlgBtn, so the clicked button maps back to a modal
    // result.
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> shown;
    for (const auto& b : standard)
        if (Request.Buttons.Contains(b.Button))
            shown.emplace_back(box.addButton(b.Qt), b.Button);
    // Qt has no stock button for "all".
    if (Request.Buttons.Contains(mbAll))
        shown.emplace_back(box.addButton(QStringLiteral("&All"), QMessageBox::AcceptRole), mbAll);
    // With no button requested, the box gets OK, which answers mrOk.
    if (shown.empty())
        shown.emplace_back(box.addButton(QMessageBox::Ok), mbOK);
    box.exec();
    for (const auto& [button, btn] : shown)
        if (box.clickedButton() == button)
            return ModalResultOfButton(btn);
    // The box closed without any of the listed buttons being clicked.
    return CautiousAnswer(Request);
}

// Lines "ColorA=FF0000" (A to P, the colour as 0xBBGGRR) become the
// dialog's custom colours, the others white; other lines are ignored.
void OfferCustomColors(const QStringList& Lines)
{
    // An empty list leaves the custom colours as they were.
    if (Lines.isEmpty())
        return;
    // The offer replaces what an earlier dialog left.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    for (const QString& line : Lines) {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // The '=' at index 6 allows exactly one letter after "Color". For example, "colorc=0000FF"
        // passes.
        if (eq != 6 || !line.startsWith(QLatin1String("Color"), Qt::CaseInsensitive))
            continue;
        // The letter is upper-cased first, so 'c' gives slot 2. A letter beyond customCount falls
        // outside the check below and is dropped.
        const int slot = line.at(5).toUpper().unicode() - u'A';
        bool ok = false;
        const quint32 v = line.mid(eq + 1).toUInt(&ok, 16);
        if (ok && slot >= 0 && slot < QColorDialog::customCount())
            QColorDialog::setCustomColor(slot, QColor(GetRValue(v), GetGValue(v), GetBValue(v)));
    }
}

TModalResult ShowColorDialog(TModalRequest& Request)
{
    OfferCustomColors(Request.CustomColors);
    // The colour goes through ColorToRGB before the dialog sees it as red, green and blue.
    const TColorRef rgb = ColorToRGB(Request.Color);
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)),
                                                 ModalOwner(), Request.Caption);
    // An invalid colour is how getColor reports a cancel; Request.Color keeps its value.
    if (!chosen.isValid())
        return mrCancel;
    Request.Color = MakeColor(RGB(chosen.red(), chosen.green(), chosen.blue()));
    return mrOk;
}

TModalResult ShowFontDialog(TModalRequest& Request)
{
    TFont& font = *Request.Font;
    QFont start(font.Name());
    // A size of 0 or less starts the dialog at 1 point.
    start.setPointSize(qMax(1, font.Size()));
    start.setBold(font.Style().Contains(fsBold));
    start.setItalic(font.Style().Contains(fsItalic));
    start.setUnderline(font.Style().Contains(fsUnderline));
    start.setStrikeOut(font.Style().Contains(fsStrikeOut));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, ModalOwner(), Request.Caption);
    if (!ok)
        return mrCancel;
    TFontStyles style;
    if (chosen.bold()) style += fsBold;
    if (chosen.italic()) style += fsItalic;
    if (chosen.underline()) style += fsUnderline;
    if (chosen.strikeOut()) style += fsStrikeOut;
    font.SetName(chosen.family());
    // pointSize is -1 for a font sized in pixels; the TFont then keeps its old size.
    if (chosen.pointSize() > 0)
        font.SetSize(chosen.pointSize());
    font.SetStyle(style);
    return mrOk;
}

// "Text|*.txt|All|*.*" as Qt writes it: "Text (*.txt);;All (*.*)".
QStringList QtFilters(const QString& Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks name/pattern pairs; an odd trailing name is dropped. For example, "Text|*.txt;*.doc"
    // gives "Text (*.txt *.doc)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses: the pattern part wins.
        QString name = parts[i];
        // For example, "Text (*.txt)" as a name becomes "Text", so the patterns are not written
        // twice.
        if (const qsizetype open = name.indexOf(QLatin1Char('(')); open >= 0)
            name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters;
}

TModalResult ShowFileDialog(TModalRequest& Request)
{
    const bool save = Request.Kind == TModalKind::SaveFile;
    QFileDialog dialog(ModalOwner(), Request.Caption, Request.InitialDir);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog component asks about overwriting, in the same words
    // whoever answers.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtFilters(Request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex is 1-based and clamped. With 2 filters, 0 picks the first and 5 picks the
        // second.
        dialog.selectNameFilter(filters.value(std::clamp(Request.FilterIndex, 1, int(filters.size())) - 1));
    }
    if (!Request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(Request.DefaultExt);
    if (!Request.FileName.isEmpty())
        dialog.selectFile(Request.FileName);
    // Rejected, or nothing selected: mrCancel, and FileName and FilterIndex stay as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return mrCancel;
    Request.FileName = dialog.selectedFiles().constFirst();
    // Back to 1-based. A selected filter not found in the list gives indexOf -1, so the index
    // becomes 0.
    Request.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return mrOk;
}

TModalResult ShowPrintDialog(TModalRequest& Request)
{
    TPrintSetupDialog dialog(Request, ModalOwner());
    if (dialog.exec() != QDialog::Accepted) return mrCancel;
    dialog.Apply(Request);
    return mrOk;
}

// The program's own responder.
TModalResult ShowRealDialog(TModalRequest& Request)
{
    // No QApplication, or an offscreen or minimal platform: no dialog is shown.
    if (!InteractiveSession()) {
        const QString line = Request.Kind == TModalKind::Message
                                 ? Request.Text
                                 : QStringLiteral("%1: no one to answer").arg(Request.Caption);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return CautiousAnswer(Request);
    }
    switch (Request.Kind) {
    case TModalKind::Message: return ShowMessageBox(Request);
    case TModalKind::Color: return ShowColorDialog(Request);
    case TModalKind::Font: return Request.Font ? ShowFontDialog(Request) : mrCancel;
    // The form runs its own event loop; a request without a form is cancelled.
    case TModalKind::Form: return Request.Form ? Request.Form->RunModalLoop() : mrCancel;
    case TModalKind::OpenFile:
    case TModalKind::SaveFile: return ShowFileDialog(Request);
    case TModalKind::Print: return ShowPrintDialog(Request);
    }
    return mrCancel;
}

} // namespace

TModalResult ModalResultOfButton(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    // Help ends nothing, so it maps to mrNone.
    case mbHelp: return mrNone;
    }
    return mrNone;
}

TModalResult RunModal(TModalRequest& Request)
{
    // A form shown modally keeps the activation from before its Show itself.
    std::optional<TActivationKeeper> keeper;
    // Only non-form requests keep the activation here.
    if (Request.Kind != TModalKind::Form)
        keeper.emplace();
    // A copy: the responder may install another while it runs.
    const TModalResponder responder = Installed();
    // An empty responder falls back to the program's own dialogs.
    return responder ? responder(Request) : ShowRealDialog(Request);
}

// On a real display the window manager gives the activation back by itself:
// a request of the program's own could reach it after the manager (or the
// user) activated another window, and the toolkit would take the window it
// asked for as active while the keys go to the other.
TActivationKeeper::TActivationKeeper() : FWindow(InteractiveSession() ? nullptr : ModalOwner()) {}

TActivationKeeper::~TActivationKeeper()
{
    // Gives the activation back only if the window is still shown and something else became
    // active.
    if (FWindow && FWindow->isVisible() && QApplication::activeWindow() != FWindow)
        FWindow->activateWindow();
}

namespace {

// A QPointer, so a destroyed window reads as null instead of dangling.
QPointer<QWidget> ClosingWindow;

} // namespace

// The previous window is saved and restored by the destructor, so nested closings unwind in
// reverse order.
TClosingWindow::TClosingWindow(QWidget* Window) : FPrevious(ClosingWindow)
{
    ClosingWindow = Window;
}

TClosingWindow::~TClosingWindow()
{
    ClosingWindow = FPrevious;
}

QWidget* ModalOwner(const QWidget* Dialog)
{
    // A candidate counts as its top-level window, and only when that window is not the dialog
    // itself, is visible and is not minimised.
    const auto usable = [Dialog](QWidget* W) -> QWidget* {
        W = W ? W->window() : nullptr;
        if (!W || W == Dialog || !W->isVisible() || (W->windowState() & Qt::WindowMinimized)) return nullptr;
        return W;
    };
    if (QWidget* closing = usable(ClosingWindow)) return closing;
    if (QWidget* active = usable(QApplication::activeWindow())) return active;
    if (QWidget* modal = usable(QApplication::activeModalWidget())) return modal;
    // The main form is the last choice; with none usable the result is null.
    const TForm* main = Application()->MainForm();
    return usable(main ? main->Widget() : nullptr);
}

namespace {

// Sets the owner when the dialog's window is made: the showing sends this
// before the window system maps the window.
class TOwnerWatch : public QObject {
public:
    explicit TOwnerWatch(std::function<void()> Shown) : FShown(std::move(Shown)) {}

protected:
    bool eventFilter(QObject*, QEvent* E) override
    {
        // Fires on every Show, so a dialog shown again is re-owned; returning false lets the event
        // go on.
        if (E->type() == QEvent::Show) FShown();
        return false;
    }

private:
    std::function<void()> FShown;
};

} // namespace

TDialogOwner::TDialogOwner(QWidget* Dialog) : FDialog(Dialog), FOwner(ModalOwner(Dialog))
{
    // Without a dialog, an owner or a top-level window, no watch is installed and nothing is
    // applied.
    if (!FDialog || !FOwner || !FDialog->isWindow()) return;
    FWatch = std::make_unique<TOwnerWatch>([this] { Apply(FOwner); });
    FDialog->installEventFilter(FWatch.get());
    // Applied at once for a window that already has a handle; otherwise the Show event sets the
    // owner.
    Apply(FOwner);
}

TDialogOwner::~TDialogOwner()
{
    // The watch goes first, so no later Show re-applies the owner after it is cleared.
    FWatch.reset();
    // A form shown modally now and then normally later belongs to no one then.
    if (FOwner) Apply(nullptr);
}

void TDialogOwner::Apply(QWidget* Owner)
{
    // A dialog without a window handle is left untouched.
    QWindow* handle = FDialog ? FDialog->windowHandle() : nullptr;
    if (handle) handle->setTransientParent(Owner ? Owner->window()->windowHandle() : nullptr);
}

TModalResponder SetModalResponder(TModalResponder Responder)
{
    // The old responder is moved out before the new one goes in; the caller restores it by passing
    // it back.
    TModalResponder previous = std::move(Installed());
    Installed() = std::move(Responder);
    return previous;
}

bool ModalResponderInstalled()
{
    return bool(Installed());
}

bool InteractiveSession()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // Offscreen and minimal platforms have no user to answer, so they count as no session.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// ---------------------------------------------------------------------------
// TModalScript

TModalScript::TModalScript()
{
    // Installs itself and keeps the previous responder, which the destructor puts back; scripts
    // nest when destroyed in reverse order.
    FPrevious = SetModalResponder([this](TModalRequest& Request) { return Respond(Request); });
}

TModalScript::~TModalScript()
{
    SetModalResponder(std::move(FPrevious));
}

TModalScript& TModalScript::Answer(TModalResult Result)
{
    // Answers a request of any kind with the fixed result.
    FQueue.push_back([Result](TModalRequest&) { return Result; });
    return *this;
}

TModalScript& TModalScript::ChooseColor(TColor Value)
{
    FQueue.push_back([this, Value](TModalRequest& Request) {
        // A request of the wrong kind still uses up this entry; it counts as unexpected and is
        // cancelled.
        if (Request.Kind != TModalKind::Color) {
            ++FUnexpected;
            return mrCancel;
        }
        Request.Color = Value;
        return mrOk;
    });
    return *this;
}

TModalScript& TModalScript::ChooseFont(const TFont& Value)
{
    // The font is copied now, so later changes to Value do not change the answer.
    auto font = std::make_shared<TFont>();
    font->Assign(&Value);
    FQueue.push_back([this, font](TModalRequest& Request) {
        if (Request.Kind != TModalKind::Font || !Request.Font) {
            ++FUnexpected;
            return mrCancel;
        }
        Request.Font->Assign(font.get());
        return mrOk;
    });
    return *this;
}

TModalScript& TModalScript::ChooseFile(const QString& FileName)
{
    FQueue.push_back([this, FileName](TModalRequest& Request) {
        if (Request.Kind != TModalKind::OpenFile && Request.Kind != TModalKind::SaveFile) {
            ++FUnexpected;
            return mrCancel;
        }
        Request.FileName = FileName;
        return mrOk;
    });
    return *this;
}

TModalScript& TModalScript::ConfirmPrint(int From, int To, const QString& FileName)
{
    FQueue.push_back([this, From, To, FileName](TModalRequest& Request) {
        if (Request.Kind != TModalKind::Print) {
            ++FUnexpected;
            return mrCancel;
        }
        // An empty file name leaves PrintToFile and FileName as the request had them.
        if (!FileName.isEmpty()) {
            Request.PrintToFile = true;
            Request.FileName = FileName;
        }
        // From and To both 0 mean all pages. For example, (2, 5) sets a range of pages 2 to 5.
        Request.PageRange = From != 0 || To != 0;
        if (Request.PageRange) {
            Request.FromPage = From;
            Request.ToPage = To;
        }
        return mrOk;
    });
    return *this;
}

TModalScript& TModalScript::Then(TModalResponder Proc)
{
    FQueue.push_back(std::move(Proc));
    return *this;
}

TModalResult TModalScript::Respond(TModalRequest& Request)
{
    // The request is recorded before it is answered, so FRequests shows what was asked, including
    // unexpected requests.
    FRequests.push_back(Request);
    // Nothing is queued: the request counts as unexpected and is cancelled.
    if (FQueue.empty()) {
        ++FUnexpected;
        return mrCancel;
    }
    // The entry is moved out and popped before it runs, so a nested request made inside it takes
    // the next entry.
    const TModalResponder next = std::move(FQueue.front());
    FQueue.pop_front();
    return next(Request);
}

} // namespace classlib
