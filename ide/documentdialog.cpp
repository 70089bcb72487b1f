/*
 * Builds a modal dialog that edits a copy of a report, and registers it as the dialog editor of
 * TQXReport properties named Document. TQXDocumentProperty::Edit assigns the property's report
 * into the dialog's own Report. The Load, Save, Edit and Clear buttons act only on that copy, and
 * the copy is assigned back only when the dialog closes with OK. Each button handler runs inside
 * ThenReset, so the button states and the Edit/New caption follow the copy even when a handler
 * aborts or throws. Handlers are bound by name through the class's method table, so every name
 * given to Handler must be registered in StaticClass.
 */
#include "ide/documentdialog.h"

#include "ide/reportbridge.h"

#include "runtime/preview.h"
#include "runtime/report.h"

#include "classlib/controls/application.h"
#include "classlib/controls/button.h"
#include "classlib/controls/filedialogs.h"
#include "classlib/controls/groupbox.h"
#include "classlib/core/classbuilder.h"
#include "classlib/core/messagetext.h"
#include "classlib/core/stringlist.h"
#include "classlib/design/propertyeditorregistry.h"

#include <memory>

using namespace classlib;
using namespace runtime;

namespace ide {

namespace {

// Names, parents and sizes a control in one call and returns it with its own type, so creation and
// placement fit in one expression.
template <class T>
T* Place(T* Control, const char* Name, TWinControl* Parent, int L, int T_, int W, int H)
{
    Control->SetName(QString::fromLatin1(Name));
    Control->SetParent(Parent);
    Control->SetBounds(L, T_, W, H);
    return Control;
}

// Runs Action, then ResetInterface whatever Action did.
template <class F>
void ThenReset(TfrmQXDocument& Dialog, F&& Action)
{
    // The catch resets and then rethrows, so after a cancelled file dialog or a failed load the
    // buttons still match the report's state, and the caller still sees the exception.
    try {
        Action();
    } catch (...) {
        Dialog.ResetInterface();
        throw;
    }
    Dialog.ResetInterface();
}

} // namespace

const TClassInfo& TfrmQXDocument::StaticClass()
{
    using F = TfrmQXDocument;
    // Handler resolves names only against this table, so each event name the constructor binds
    // must appear here.
    static const TClassInfo& info = TClassBuilder<TfrmQXDocument>("TfrmQXDocument")
                                        .Method("FormShow", &F::FormShow)
                                        .Method("btnLoadClick", &F::btnLoadClick)
                                        .Method("btnSaveClick", &F::btnSaveClick)
                                        .Method("btnEditClick", &F::btnEditClick)
                                        .Method("btnClearClick", &F::btnClearClick)
                                        .Build();
    return info;
}

TMethod TfrmQXDocument::Handler(const char16_t* Name)
{
    // Pairs the method found under Name with this dialog, giving the event value assigned to
    // OnShow and to each button's OnClick.
    return TMethod{StaticClass().FindMethod(Name), this};
}

TfrmQXDocument::TfrmQXDocument(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("frmQXDocument"));
    SetCaption(QStringLiteral("Report Editor"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    // Keeps the current Left and Top and changes only the size to 423 by 238.
    SetBounds(Left(), Top(), 423, 238);
    OnShow = Handler(u"FormShow");

    // The dialog owns this report, which is the working copy that the buttons change and that the
    // property editor copies in and out.
    Report = new TQXReport(this);
    Report->SetName(QStringLiteral("Report"));

    grbReport = Place(new TGroupBox(this), "grbReport", this, 8, 4, 321, 226);
    grbReport->SetCaption(QStringLiteral("Report"));
    QXPreview1 = Place(new TQXPreview(this), "QXPreview1", grbReport, 8, 16, 305, 170);
    QXPreview1->SetPreviewStyle(psLayout);
    QXPreview1->SetRows(1);
    QXPreview1->SetColumns(1);
    QXPreview1->SetZoom(1.0);
    QXPreview1->SetReport(Report);
    // Each entry ties a member pointer to a name, caption and handler, so one loop can create,
    // bind and store all four buttons. Left steps by 77 (width 71 plus a gap of 6), giving x = 8,
    // 85, 162 and 239.
    struct {
        TButton* TfrmQXDocument::*Field;
        const char* Name;
        const char* Caption;
        const char16_t* Click;
    } const buttons[] = {
        {&TfrmQXDocument::btnLoad, "btnLoad", "Load", u"btnLoadClick"},
        {&TfrmQXDocument::btnSave, "btnSave", "Save", u"btnSaveClick"},
        {&TfrmQXDocument::btnEdit, "btnEdit", "Edit", u"btnEditClick"},
        {&TfrmQXDocument::btnClear, "btnClear", "Clear", u"btnClearClick"},
    };
    int left = 8;
    for (const auto& b : buttons) {
        TButton* button = Place(new TButton(this), b.Name, grbReport, left, 192, 71, 25);
        button->SetCaption(QString::fromLatin1(b.Caption));
        button->OnClick = Handler(b.Click);
        // Stores the button through its member pointer, so btnLoad, btnSave, btnEdit and btnClear
        // are all set before ResetInterface first reads them.
        this->*b.Field = button;
        left += 77;
    }
    btnOk = Place(new TButton(this), "btnOk", this, 340, 10, 75, 25);
    btnOk->SetCaption(QStringLiteral("OK"));
    btnOk->SetDefault(true);
    // ShowModal returns mrOk only through this button, and TQXDocumentProperty::Edit copies the
    // report back only on mrOk.
    btnOk->SetModalResult(mrOk);
    btnCancel = Place(new TButton(this), "btnCancel", this, 340, 40, 75, 25);
    btnCancel->SetCaption(QStringLiteral("Cancel"));
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);

    dlgOpen = new TOpenDialog(this);
    dlgOpen->SetName(QStringLiteral("dlgOpen"));
    dlgOpen->SetDefaultExt(QStringLiteral("qxf"));
    dlgSave = new TSaveDialog(this);
    dlgSave->SetName(QStringLiteral("dlgSave"));
    dlgSave->SetDefaultExt(QStringLiteral("qxf"));
}

TfrmQXDocument::~TfrmQXDocument()
{
    DoDestroy();
    // The preview lets go of the working copy before it goes.
    QXPreview1->SetReport(nullptr);
}

void TfrmQXDocument::ResetInterface()
{
    // Save and Clear are enabled only while the working copy holds a document; with no document,
    // the Edit button reads New.
    const bool hasDoc = Report->IsLoaded();
    btnSave->SetEnabled(hasDoc);
    btnClear->SetEnabled(hasDoc);
    // CanFocus guards SetFocus, so no focus is asked of a control that cannot take it.
    if (btnLoad->CanFocus()) btnLoad->SetFocus();
    btnEdit->SetCaption(hasDoc ? QStringLiteral("Edit") : QStringLiteral("New"));
}

void TfrmQXDocument::FormShow(TObject*)
{
    // Runs the same reset as every button, so the states are right when the dialog first appears.
    ResetInterface();
}

void TfrmQXDocument::btnLoadClick(TObject*)
{
    ThenReset(*this, [this] {
        dlgOpen->SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist});
        dlgOpen->SetTitle(QStringLiteral("Open Report"));
        dlgOpen->SetFilter(QStringLiteral("Reports (*.qxf)|*.qxf|All Files (*.*)|*.*"));
        // Cancelling the file dialog ends the action through Abort, and ThenReset still resets the
        // interface.
        if (!dlgOpen->Execute()) Abort();
        const QString file = dlgOpen->FileName();
        ReadingFile(file, [&] { Report->LoadFromFile(file); });
        // The loaded report's Events list is emptied before design preparation, as Clear also
        // does.
        Report->Events()->Clear();
        Report->DesignPrepare();
    });
}

void TfrmQXDocument::btnSaveClick(TObject*)
{
    ThenReset(*this, [this] {
        dlgSave->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofPathMustExist});
        dlgSave->SetTitle(QStringLiteral("Save Report As"));
        dlgSave->SetFilter(QStringLiteral("Reports (*.qxf)|*.qxf"));
        // Cancelling ends the action the same way; overwriting an existing file is confirmed by
        // the dialog because of ofOverwritePrompt.
        if (!dlgSave->Execute()) Abort();
        Report->SaveToFile(dlgSave->FileName());
    });
}

void TfrmQXDocument::btnEditClick(TObject*)
{
    ThenReset(*this, [this] {
        EditReport(Report);
        // Design preparation runs again after editing, as it does after a load.
        Report->DesignPrepare();
    });
}

void TfrmQXDocument::btnClearClick(TObject*)
{
    ThenReset(*this, [this] {
        Report->Reset();
        Report->Events()->Clear();
    });
}

TPropertyAttributes TQXDocumentProperty::GetAttributes()
{
    // The value is read-only with a dialog button, so the report changes only through Edit and is
    // never typed in.
    return {TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly};
}

void TQXDocumentProperty::Edit()
{
    // Only a TQXReport value opens the dialog; any other object, or null, returns with nothing
    // done.
    auto* report = dynamic_cast<TQXReport*>(GetObjValue());
    if (!report) return;
    // The dialog is freed when Edit returns, whichever way it returns.
    std::unique_ptr<TfrmQXDocument> dialog(new TfrmQXDocument(Application()));
    CloseControlsEditor(report);
    // The dialog works on a copy, so Cancel leaves the property's report as it was.
    dialog->Report->Assign(report);
    dialog->Report->DesignPrepare();
    if (dialog->ShowModal() == mrOk) {
        report->Assign(dialog->Report);
        // The setter ignores the value; setting it marks the form modified.
        SetObjValue(report);
    }
}

namespace Frepprop {

void Register()
{
    // Registers the editor for TQXReport* properties named Document on the TQXReport class.
    RegisterPropertyEditor(TypeInfo<TQXReport*>(), &TQXReport::StaticClass(), QStringLiteral("Document"),
                           PropertyEditorClass<TQXDocumentProperty>());
}

} // namespace Frepprop

} // namespace ide
