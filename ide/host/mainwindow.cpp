/*
 * Builds the host's main window and drives its single design form. The constructor makes the menu,
 * palette, source list and popup first, then the inspector, then the design form with a
 * THostDesigner that feeds the inspector. The source unit FUnit is shared by the design form, the
 * designer and the run form; its OnChange, and the designer's OnStateChange, refresh the source
 * list and the caption. Published handlers are registered in StaticClass and bound by name through
 * Handler. A load checks the whole file before it closes the current form, and Run reads the saved
 * file into a separate TRunForm.
 */
#include "ide/host/mainwindow.h"

#include "ide/host/formfile.h"
#include "ide/host/hostdesigner.h"
#include "ide/host/hostform.h"
#include "ide/host/hostinspector.h"
#include "ide/host/runwindow.h"
#include "ide/host/sourceunit.h"

#include "runtime/glyphs.h"
#include "runtime/report.h"

#include "designer-framework/surface/capsule.h"

#include "classlib/controls/application.h"
#include "classlib/controls/bitbtn.h"
#include "classlib/controls/button.h"
#include "classlib/controls/dialogs.h"
#include "classlib/controls/filedialogs.h"
#include "classlib/controls/listbox.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/panel.h"
#include "classlib/controls/statusbar.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/messagetext.h"
#include "classlib/design/componenteditor.h"
#include "classlib/design/designwindow.h"
#include "classlib/design/selectionlist.h"
#include "classlib/graphics/bitmapresource.h"

#include <QApplication>
#include <QWidget>

using namespace classlib;
using namespace designer_framework;

namespace idehost {

namespace {

// A palette button's tag is its index here, and PaletteClick maps the tag back to the class name.
const char* const PaletteClasses[] = {"TQXReport", "TQXPreview"};
// Pairs of description and pattern, separated by bars.
const char FormFilter[] = "Host forms (*.qxh)|*.qxh|All Files (*.*)|*.*";

} // namespace

const TClassInfo& THostMainWindow::StaticClass()
{
    using F = THostMainWindow;
    // Each name registered here is what Handler is given elsewhere; the two must match exactly.
    static const TClassInfo& info = TClassBuilder<THostMainWindow>("THostMainWindow")
        .Method("PaletteClick", &F::PaletteClick)
        .Method("PopupMenuPopup", &F::PopupMenuPopup)
        .Method("VerbClick", &F::VerbClick)
        .Method("SaveClick", &F::SaveClick)
        .Method("LoadClick", &F::LoadClick)
        .Method("RunClick", &F::RunClick)
        .Method("ExitClick", &F::ExitClick)
        .Method("LoadPackageClick", &F::LoadPackageClick)
        .Method("UnloadPackageClick", &F::UnloadPackageClick)
        .Method("DeleteClick", &F::DeleteClick)
        .Method("FormCloseQuery", &F::FormCloseQuery)
        .Method("FormClose", &F::FormClose)
        .Build();
    return info;
}

TMethod THostMainWindow::Handler(const char* Name)
{
    // Binds a published method of this class to this instance, found by its registered name.
    return TMethod{StaticClass().FindMethod(QString::fromLatin1(Name)), this};
}

THostMainWindow::THostMainWindow(TComponent* AOwner, const QString& PackageName)
    : TForm(AOwner), FPackageName(PackageName), FUnit(std::make_unique<TSourceUnit>("TForm1", TControlDesigner::StaticClass()))
{
    SetName("HostMainWindow");
    SetBounds(10, 10, 520, 300);
    // The components' pictures, for the palette and for the stand-ins of
    // the form's non-visual components.
    runtime::RegisterComponentGlyphs();
    // Controls come before the design form, because CreateDesignForm hands FPopup to the form.
    CreateControls();
    OnCloseQuery = Handler("FormCloseQuery");
    OnClose = Handler("FormClose");
    // The program's main window: what its dialogs and the package's
    // windows belong to.
    if (!Application()->MainForm()) Application()->SetMainForm(this);
    // The inspector has no owner; the destructor deletes it explicitly.
    FInspector = new THostInspector(nullptr);
    // A tool window of this window: kept above it, not above the dialogs,
    // the designer's windows or other programs.
    FInspector->Widget()->setParent(Widget(), FInspector->Widget()->windowFlags());
    FInspector->SetBounds(790, 370, 301, 400);
    FInspector->Show();
    // Any change to the unit's methods rebuilds the handler list.
    FUnit->OnChange = [this] { ShowSource(); };
    // The design form needs the inspector and the popup, so it follows them.
    CreateDesignForm();
    // The caption reads the designer's modified state, so it is set once the designer exists.
    UpdateCaption();
}

THostMainWindow::~THostMainWindow()
{
    // Design windows hear of the form's end before any of its components
    // goes, the package's windows among them.
    CloseDesignForm();
    // An unload that throws is ignored, so the rest of the teardown still runs.
    try {
        FPackage.Unload();
    } catch (...) {
        // Shutting down: nothing is left to tell.
    }
    // The run window, which shows a report owned by the run form, goes before that form.
    FRunWindow.reset();
    FRunForm.reset();
    delete FInspector;
    // DestroyComponents frees the source list, so a later unit change must no longer reach
    // ShowSource.
    FUnit->OnChange = nullptr;
    DestroyComponents();
}

void THostMainWindow::CreateControls()
{
    FMenu = new TMainMenu(this);
    // A null Name leaves the item unnamed, a null Click leaves it without a handler, and a null
    // Parent puts it on the menu bar.
    auto add = [this](TMenuItem* Parent, const char* Name, const char* Caption, const char* Click) {
        auto* item = new TMenuItem(this);
        if (Name) item->SetName(QString::fromLatin1(Name));
        item->SetCaption(QString::fromLatin1(Caption));
        if (Click) item->OnClick = Handler(Click);
        if (Parent) Parent->Add(item);
        else FMenu->Add(item);
        return item;
    };
    TMenuItem* file = add(nullptr, "mmiFile", "&File", nullptr);
    add(file, "mmiSave", "&Save...", "SaveClick");
    add(file, "mmiLoad", "&Load...", "LoadClick");
    add(file, "mmiRun", "&Run", "RunClick");
    add(file, nullptr, "-", nullptr);
    add(file, "mmiExit", "E&xit", "ExitClick");
    TMenuItem* edit = add(nullptr, "mmiEdit", "&Edit", nullptr);
    add(edit, "mmiDelete", "&Delete", "DeleteClick");
    TMenuItem* package = add(nullptr, "mmiPackage", "&Package", nullptr);
    add(package, "mmiLoadPackage", "&Load package", "LoadPackageClick");
    add(package, "mmiUnloadPackage", "&Unload package", "UnloadPackageClick");
    SetMenu(FMenu);

    FPalette = new TPanel(this);
    FPalette->SetName("Palette");
    FPalette->SetParent(this);
    FPalette->SetAlign(alTop);
    FPalette->SetHeight(38);
    FPalette->SetCaption({});
    // Buttons are 116 pixels wide and placed every 120 pixels from x = 4.
    int left = 4;
    int tag = 0;
    for (const char* cls : PaletteClasses) {
        auto* button = new TBitBtn(this);
        // The name drops the first character: "TQXReport" gives "QXReportButton".
        button->SetName(QString::fromLatin1(cls).mid(1) + QStringLiteral("Button"));
        button->SetParent(FPalette);
        button->SetCaption(QString::fromLatin1(cls));
        TBitmap glyph;
        // When the bitmap resource does not load, the button shows only its caption.
        if (LoadBitmapResource(glyph, QString::fromLatin1(cls))) button->SetGlyph(&glyph);
        button->SetBounds(left, 4, 116, 30);
        button->SetTag(tag++);
        button->OnClick = Handler("PaletteClick");
        left += 120;
    }

    FStatus = new TStatusBar(this);
    FStatus->SetParent(this);
    // A single panel, whose text SetSimpleText replaces.
    FStatus->SetSimplePanel(true);

    FSource = new TListBox(this);
    FSource->SetName("SourcePane");
    FSource->SetParent(this);
    // The list fills the client area left below the palette.
    FSource->SetAlign(alClient);

    FPopup = new TPopupMenu(this);
    FPopup->OnPopup = Handler("PopupMenuPopup");
}

void THostMainWindow::CreateDesignForm()
{
    // The form has no owner; CloseDesignForm deletes it.
    FForm = new THostForm(nullptr, *FUnit);
    FForm->SetBounds(540, 10, 480, 320);
    FDesigner = new THostDesigner(FInspector, *FUnit);
    FDesigner->OnStateChange = [this] {
        UpdateCaption();
        ShowSource();
    };
    FForm->SetPopupMenu(FPopup);
    FForm->OnDeleteKey = [this] { DeleteSelection(); };
    FForm->OnPlaced = [this] {
        // FDesigner is null between CloseDesignForm and the next CreateDesignForm.
        if (FDesigner) FDesigner->ShowPlace();
    };
    // The form reports its modifications and selections through the designer.
    FForm->SetInspector(FDesigner);
    FForm->Show();
}

void THostMainWindow::CloseDesignForm()
{
    // With no form open, a second call does nothing.
    if (!FForm) return;
    // The menu's editor refers to a component of this form, so it goes first.
    ResetMenuEditor();
    NotifyDesignWindowsFormClosed(FForm);
    // Objects handed over by design windows, and the rows that show them, are dropped before the
    // form and its windows go.
    FDesigner->ForgetObjects();
    // While the form goes, the designer no longer refreshes the caption or the source list.
    FDesigner->OnStateChange = nullptr;
    delete FForm;
    FForm = nullptr;
    // The pointer is only cleared here; the designer object is not deleted by this method.
    FDesigner = nullptr;
}

void THostMainWindow::UpdateCaption()
{
    // With no designer, the caption carries no modified mark.
    const bool modified = FDesigner && FDesigner->IsModified();
    SetCaption(QString::fromLatin1(HostTitle) + QStringLiteral(" - ") + QString::fromLatin1(FormTitle) +
               (modified ? QStringLiteral(" *") : QString()));
}

bool THostMainWindow::QuerySave()
{
    if (!FDesigner || !FDesigner->IsModified()) return true;
    // Yes saves, which may first ask for a name; No discards; Cancel, or closing the dialog,
    // returns false.
    switch (MessageDlg(QStringLiteral("Do you want to save changes to %1?").arg(QString::fromLatin1(FormTitle)),
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel})) {
    case mrYes: return Save();
    case mrNo: return true;
    default: return false;
    }
}

bool THostMainWindow::Save()
{
    // A form never saved asks for a name first.
    if (FFileName.isEmpty()) return SaveAs();
    SaveToFile(FFileName);
    return true;
}

bool THostMainWindow::SaveAs()
{
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(FormFilter);
    dialog.SetDefaultExt("qxh");
    dialog.SetFileName(FFileName);
    // Cancelling leaves the file name and the modified mark as they were.
    if (!dialog.Execute()) return false;
    SaveToFile(dialog.FileName());
    return true;
}

void THostMainWindow::ShowSource()
{
    TStrings* items = FSource->Items();
    const QStringList names = FUnit->Names();
    // The list is rebuilt whole; the names are read before it is cleared.
    items->Clear();
    for (const QString& name : names)
        items->Add(QStringLiteral("procedure TForm1.%1(%2)").arg(name, FUnit->TypeNameOf(name)));
    const QString shown = FDesigner ? FDesigner->ShownMethod() : QString();
    // Highlights the shown method; when it is empty or unlisted, the index is -1 and nothing is
    // selected.
    FSource->SetItemIndex(shown.isEmpty() ? -1 : int(names.indexOf(shown)));
}

TComponent* THostMainWindow::Drop(const QString& ClassName)
{
    const TClassInfo* cls = FormComponentClass(ClassName);
    // Only classes the form accepts can be dropped.
    if (!cls) throw Exception(Format("%s is not on the palette", {ClassName}));
    // Side by side, so that each stays in reach of the mouse.
    const int n = FForm->ComponentCount();
    // Ten components per row, 40 pixels apart: n = 12 gives (16 + 80, 16 + 40) = (96, 56).
    TComponent* c = FForm->CreateComponent(*cls, Point(16 + 40 * (n % 10), 16 + 40 * (n / 10)));
    // Named as the environment names them: the class name less its T.
    if (c) c->SetName(FForm->MakeUniqueName(QString(), cls->Name.mid(1)));
    // A drop counts as a change, so the caption gains its modified mark.
    FDesigner->Modified();
    return c;
}

void THostMainWindow::Select(TComponent* Component)
{
    FForm->SelectOnly(Component);
}

void THostMainWindow::ResetMenuEditor()
{
    // The items that call VerbClick are removed before the editor they use is dropped.
    FPopup->Root()->Clear();
    FMenuEditor.reset();
}

QStringList THostMainWindow::ShowContextMenu(TComponent* Component)
{
    TControl* shown = FForm->ControlOfComponent(Component);
    if (!shown) throw Exception("The component is not on the form");
    FForm->SelectOnly(Component);
    // The menu opens 4 pixels inside the control, converted to the form's client coordinates.
    const TPoint at = FForm->ScreenToClient(shown->ClientToScreen(Point(4, 4)));
    FForm->ShowPopup(shown, at);
    QStringList captions;
    // Reads the captions that PopupMenuPopup put into the menu.
    for (int i = 0; i < FPopup->Count(); ++i) captions << FPopup->Items(i)->Caption();
    return captions;
}

void THostMainWindow::ChooseVerb(const QString& Caption)
{
    for (int i = 0; i < FPopup->Count(); ++i)
        if (FPopup->Items(i)->Caption() == Caption) {
            // A click on an item closes the menu before the item acts.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            // Clicking the item runs VerbClick with the item's tag.
            FPopup->Items(i)->Click();
            return;
        }
    // An unknown caption runs nothing.
    throw Exception(Format("The menu offers no %s", {Caption}));
}

void THostMainWindow::PopupMenuPopup(TObject*)
{
    // Each popup starts from an empty menu and no editor.
    ResetMenuEditor();
    TComponent* component = FForm->ComponentOfControl(As<TControl>(FPopup->PopupComponent()));
    // For the form itself, or a control with no component, the menu stays empty.
    if (!component || component == FForm) return;
    FMenuEditor = GetComponentEditor(component, FDesigner);
    // The editor works its verbs out each time it is asked.
    const int count = FMenuEditor->GetVerbCount();
    for (int i = 0; i < count; ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(FMenuEditor->GetVerb(i));
        item->SetTag(i);
        item->OnClick = Handler("VerbClick");
        FPopup->Add(item);
    }
}

void THostMainWindow::VerbClick(TObject* Sender)
{
    auto* item = As<TMenuItem>(Sender);
    // A click that arrives after ResetMenuEditor does nothing.
    if (!item || !FMenuEditor) return;
    FMenuEditor->ExecuteVerb(item->Tag());
}

void THostMainWindow::EditComponent(TComponent* Component)
{
    FForm->SelectOnly(Component);
    TControl* shown = FForm->ControlOfComponent(Component);
    // The component must be shown by a control that has a widget.
    if (!shown || !shown->Widget()) throw Exception("The component is not on the form");
    // What a person's double click does on the surface.
    if (TComponentEditor* editor = FForm->ComponentEditor()) editor->Edit();
}

void THostMainWindow::DeleteSelection()
{
    std::vector<TComponent*> going;
    // The form itself may be selected, but it is never deleted.
    for (int i = 0; i < FForm->SelectionCount(); ++i)
        if (FForm->GetSelectedComponent(i) != FForm) going.push_back(FForm->GetSelectedComponent(i));
    // When nothing but the form is selected, nothing changes.
    if (going.empty()) return;
    ResetMenuEditor();
    // Windows that follow a component close while it is still whole.
    for (TComponent* c : going) NotifyDesignWindowsComponentDeleted(c);
    // The designer drops its handed-over objects before the components are deleted.
    FDesigner->ForgetObjects();
    FForm->DeleteSelection();
}

void THostMainWindow::DeleteMethod(const QString& Name)
{
    FUnit->Delete(Name);
    FDesigner->RefreshInspector();
}

void THostMainWindow::SaveToFile(const QString& FileName)
{
    // If the write throws, the file name and the modified mark stay as they were.
    WriteFileAtomically(FileName, SaveForm(*FForm, *FUnit));
    FFileName = FileName;
    // The mark is cleared only after the file was written.
    FDesigner->SetModified(false);
}

void THostMainWindow::LoadFromFile(const QString& FileName)
{
    // The file is read once; the same bytes are checked, then split and read into the form.
    const QByteArray bytes = ReadWholeFile(FileName);
    // Checked whole first: a bad file leaves the form as it is.
    const TCheckedForm checked = ReadingFile(FileName, [&] { return CheckFormFile(bytes); });
    // Only after the check passes does the current form close.
    CloseDesignForm();
    // The unit's methods are replaced before the new form is built, so its class has them when the
    // stream binds events.
    FUnit->LoadList(checked.Methods);
    CreateDesignForm();
    // The selection is empty while the components are read.
    FForm->UnselectAll();
    ReadingFile(FileName, [&] { ReadFormStream(SplitFormFile(bytes).Stream, *FForm); });
    // Runs after the stream has created the components.
    FForm->CreateCapsules();
    // The file keeps no place, so the form is always put here.
    FForm->SetBounds(540, 10, 480, 320);
    FForm->Activate();
    FFileName = FileName;
    // Handlers made anew are what a save would add to the file.
    FDesigner->SetModified(!checked.MadeAnew.isEmpty());
    if (const QString note = MadeAnewMessage(checked, FileName); !note.isEmpty())
        MessageDlg(note, mtWarning, TMsgDlgButtons{mbOK});
}

void THostMainWindow::Run(const QString& FileName)
{
    // The file is split before the old run is dropped, so a read that fails leaves the previous
    // run showing.
    const TFormFileParts parts = ReadingFile(FileName, [&] { return SplitFormFile(ReadWholeFile(FileName)); });
    // The window goes before the form that owns its report.
    FRunWindow.reset();
    FRunForm.reset();
    // The unit's run state is reset before the TRunForm constructor takes its class from it.
    FUnit->ResetRun();
    auto form = std::make_unique<TRunForm>(nullptr, *FUnit);
    ReadingFile(FileName, [&] { ReadFormStream(parts.Stream, *form); });
    runtime::TQXReport* report = nullptr;
    // The first report in component order is the one run.
    for (int i = 0; i < form->ComponentCount() && !report; ++i) report = As<runtime::TQXReport>(form->Components(i));
    // Throwing here discards the new form, since only the local pointer holds it.
    if (!report) throw Exception("The form holds no report to run");
    report->Prepare();
    // The form is kept only once its report has been prepared.
    FRunForm = std::move(form);
    auto window = std::make_unique<TRunWindow>(nullptr, report);
    window->Show();
    FRunWindow = std::move(window);
}

void THostMainWindow::LoadPackage(bool InternalRegister)
{
    // A load that throws leaves the inspector and the status text unchanged.
    FPackage.Load(FPackageName, InternalRegister);
    FDesigner->RefreshInspector();
    FStatus->SetSimpleText(QStringLiteral("Package loaded"));
}

void THostMainWindow::UnloadPackage()
{
    // With no package loaded, nothing happens.
    if (!FPackage.Loaded()) return;
    // Nothing of the package may stay in use: its menu's editor, the
    // surface's editor, rows with its property editors, objects its windows
    // handed over.
    ResetMenuEditor();
    FDesigner->ForgetObjects();
    // Only a single selected component is restored afterwards.
    TComponent* selected = FForm->SelectionCount() == 1 ? FForm->GetSelectedComponent(0) : nullptr;
    // Unselecting drops the surface's editor and the rows that use the package's property editors.
    FForm->UnselectAll();
    try {
        FPackage.Unload();
    } catch (...) {
        // The selection and rows come back before the failure propagates.
        if (selected) FForm->SelectOnly(selected);
        FDesigner->RefreshInspector();
        throw;
    }
    if (selected) FForm->SelectOnly(selected);
    FDesigner->RefreshInspector();
    FStatus->SetSimpleText(QStringLiteral("Package unloaded"));
}

// --- handlers ---

void THostMainWindow::PaletteClick(TObject* Sender)
{
    // The tag is the button's index into PaletteClasses.
    if (auto* c = As<TComponent>(Sender)) Drop(QString::fromLatin1(PaletteClasses[c->Tag()]));
}

void THostMainWindow::SaveClick(TObject*)
{
    // The menu's Save always asks for a name.
    SaveAs();
}

void THostMainWindow::LoadClick(TObject*)
{
    // Unsaved changes are answered first; Cancel stops the load.
    if (!QuerySave()) return;
    TOpenDialog dialog(nullptr);
    dialog.SetFilter(FormFilter);
    dialog.SetDefaultExt("qxh");
    // A cancelled dialog leaves the form as it is.
    if (dialog.Execute()) LoadFromFile(dialog.FileName());
}

void THostMainWindow::RunClick(TObject*)
{
    // Saving first means the run reads what is currently designed.
    if (FFileName.isEmpty()) throw Exception("Save the form before running it");
    SaveToFile(FFileName);
    Run(FFileName);
}

void THostMainWindow::ExitClick(TObject*)
{
    Close();
}

void THostMainWindow::LoadPackageClick(TObject*)
{
    LoadPackage(false);
}

void THostMainWindow::UnloadPackageClick(TObject*)
{
    UnloadPackage();
}

void THostMainWindow::DeleteClick(TObject*)
{
    DeleteSelection();
}

void THostMainWindow::FormCloseQuery(TObject*, bool& CanClose)
{
    // False keeps the window open.
    CanClose = QuerySave();
}

// Exit, the close box and the window manager's close (Alt+F4) all arrive
// here, once the close query let the window go: the program ends with it.
void THostMainWindow::FormClose(TObject*, TCloseAction& Action)
{
    // The window is only hidden; the destructor frees it.
    Action = caHide;
    // Ended reports this state.
    FEnded = true;
    // Its other windows go with it, not only once the process is gone.
    TForm* const windows[] = {FForm, FInspector, FRunWindow.get()};
    for (TForm* form : windows)
        if (form) form->Hide();
    // RunHost's exec then returns 0.
    QCoreApplication::exit(0);
}

} // namespace idehost
