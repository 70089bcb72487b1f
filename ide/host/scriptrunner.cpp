/*
 * Interprets a line-based test script that drives the IDE's main window as a person would (menu
 * choices, clicks, keys, inspector edits, saving, loading and running) and checks the outcome
 * through named probes. RunScript reads a file into lines, and TScriptRun walks them in RunBlock.
 * It expands $variables, sends each command to Command and lets the event loop settle after each
 * one. "modal … end" blocks are not run in place; they are queued on a TModalScript and run
 * re-entrantly when the IDE opens a modal form, with FModal holding the stack of forms running at
 * that moment. Each failure prints "origin:line: message" to stderr, and the run returns 1 if any
 * failure occurred.
 */
#include "ide/host/scriptrunner.h"

#include "ide/host/formfile.h"
#include "ide/host/hostdesigner.h"
#include "ide/host/hostform.h"
#include "ide/host/hostinspector.h"
#include "ide/host/mainwindow.h"
#include "ide/host/runwindow.h"
#include "ide/host/sourceunit.h"

#include "runtime/report.h"

#include "designer-framework/inspector/inspectorgrid.h"

#include "classlib/controls/application.h"
#include "classlib/controls/combobox.h"
#include "classlib/controls/label.h"
#include "classlib/controls/listbox.h"
#include "classlib/controls/memo.h"
#include "classlib/controls/menus.h"
#include "classlib/controls/modalresponder.h"
#include "classlib/controls/screen.h"
#include "classlib/controls/statusbar.h"
#include "classlib/system/printers.h"
#include "classlib/controls/treeview.h"
#include "classlib/core/classregistry.h"
#include "classlib/graphics/metafile.h"
#include "classlib/graphics/metafiletexts.h"
#include "classlib/core/streams.h"
#include "classlib/core/writer.h"
#include "classlib/design/componenteditor.h"
#include "classlib/design/designwindow.h"
#include "classlib/design/propertyeditorregistry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace classlib;

namespace idehost {

namespace {

// Marks errors in the script itself; RunBlock rethrows these even when a failure is expected,
// while other Exceptions from the IDE can be the expected failure.
class EScriptError : public Exception {
public:
    using Exception::Exception;
};

// Never returns, so helpers such as DesignTree and WindowNamed may end with a call to Fail instead
// of a return.
[[noreturn]] void Fail(const QString& Message)
{
    throw EScriptError(Message);
}

void Settle()
{
    // Five passes over the event queue let posted events, and the events they post in turn, run
    // before the next command; longer chains may still be pending afterwards.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Splits on unquoted whitespace. Double quotes group text and are dropped, \" gives a literal
// quote, and an unquoted # ends the line. Example: assert caption contains "Run - x" # note gives
// the words assert, caption, contains, Run - x. A bare "" yields an empty word because the quote
// sets any.
QStringList SplitWords(const QString& Line)
{
    QStringList words;
    QString word;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line[i];
        // A backslash escapes only a following quote; any other backslash is kept as an ordinary
        // character.
        if (c == u'\\' && i + 1 < Line.size() && Line[i + 1] == u'"') {
            word += Line[++i];
            any = true;
        } else if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == u'#') {
            break;
        } else if (!quoted && c.isSpace()) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted) Fail(QStringLiteral("Unterminated quote"));
    if (any) words << word;
    return words;
}

TModalResult AnswerOf(const QString& Word)
{
    static const QMap<QString, TModalResult> answers = {
        {"ok", mrOk}, {"cancel", mrCancel}, {"yes", mrYes}, {"no", mrNo}, {"abort", mrAbort}};
    // The lookup is lower-cased, so "OK" and "ok" give the same result.
    const auto it = answers.constFind(Word.toLower());
    if (it == answers.constEnd()) Fail(QStringLiteral("Unknown answer %1").arg(Word));
    return *it;
}

class TScriptRun {
public:
    TScriptRun(THostMainWindow& Main, const QString& Origin) : FMain(Main), FOrigin(Origin) {}

    int Run(const QStringList& Lines)
    {
        FLines = Lines;
        int at = 0;
        // The first uncaught error stops the rest of the script and counts as one failure; the
        // checks below still run.
        try {
            RunBlock(at, false);
        } catch (const Exception& E) {
            Report(E.Message);
        }
        Settle();
        // Lists every request the modal script saw as caption:text:file name, to show which dialog
        // came without a queued answer.
        if (FScript.Unexpected() > 0) {
            QStringList asked;
            for (const TModalRequest& r : FScript.Requests())
                asked << (r.Caption + QLatin1Char(':') + r.Text + QLatin1Char(':') + r.FileName);
            Report(QStringLiteral("%1 dialog(s) came unexpected; asked: %2")
                       .arg(FScript.Unexpected())
                       .arg(asked.join(QLatin1String(" / "))));
        }
        // Answers queued with answer, file or print that no dialog consumed are also a failure.
        if (FScript.Pending() > 0) Report(QStringLiteral("%1 answer(s) were never asked for").arg(FScript.Pending()));
        return FFailures == 0 ? 0 : 1;
    }

private:
    // Counts the failure and prints it against FLine, the 1-based number of the line most recently
    // started, which QueueModal's callback restores after a nested block.
    void Report(const QString& Message)
    {
        ++FFailures;
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(FOrigin), FLine, qPrintable(Message));
    }

    // Runs lines from At up to "end" (Nested) or the end of the script.
    void RunBlock(int& At, bool Nested)
    {
        while (At < FLines.size()) {
            FLine = At + 1;
            QStringList words = SplitWords(FLines[At++]);
            if (words.isEmpty()) continue;
            // Expansion comes after quote removal, so a quoted "$x" is expanded as well.
            for (QString& w : words) w = Expand(w);
            // Only the command word is case-insensitive; arguments such as "load" or "events" are
            // compared exactly in Command.
            const QString command = words.takeFirst().toLower();
            if (command == QLatin1String("end")) {
                if (!Nested) Fail(QStringLiteral("end without modal"));
                return;
            }
            // The block is skipped now and run later, when a modal form opens during some
            // following command.
            if (command == QLatin1String("modal")) {
                QueueModal(At);
                continue;
            }
            // Taking and clearing the expectation here limits it to the very next command;
            // expectfailure itself passes this point with an empty expectation and then sets it.
            const QString expected = std::exchange(FExpectedFailure, QString());
            try {
                Command(command, words);
            } catch (const EScriptError&) {
                throw;
            } catch (const Exception& E) {
                if (expected.isEmpty()) throw;
                // The expectation is a substring of the exception's message; on any failure,
                // matching or not, the Settle step below is skipped.
                if (!E.Message.contains(expected))
                    Report(QStringLiteral("expected failure \"%1\", got \"%2\"").arg(expected, E.Message));
                continue;
            }
            if (!expected.isEmpty()) Report(QStringLiteral("expected failure \"%1\" did not come").arg(expected));
            Settle();
        }
        // Reaching the end of the lines inside a modal block means its end is missing.
        if (Nested) Fail(QStringLiteral("modal without end"));
    }

    // Queues the block for the next modal form and skips over it.
    void QueueModal(int& At)
    {
        // Scans forward with a nesting depth to find the matching end. Example: modal, click ok,
        // modal, end, end takes depth 1 → 2 → 1 → 0. At is left after the last end, and only the
        // index of the first body line is kept for the callback.
        const int start = At;
        int depth = 1;
        while (At < FLines.size() && depth > 0) {
            const QStringList w = SplitWords(FLines[At++]);
            if (w.isEmpty()) continue;
            if (w[0].toLower() == QLatin1String("modal")) ++depth;
            if (w[0].toLower() == QLatin1String("end")) --depth;
        }
        if (depth > 0) Fail(QStringLiteral("modal without end"));
        // The callback runs when the IDE opens a modal form or dialog, and its return value
        // becomes that modal's result.
        FScript.Then([this, start](TModalRequest& Request) {
            // A message or file dialog carries no Form; it is reported and cancelled, so the
            // script stops waiting on it.
            if (!Request.Form) {
                Report(QStringLiteral("a modal form was expected, a dialog came: %1").arg(Request.Text));
                return mrCancel;
            }
            // Pushing the form makes ModalForm return the innermost modal form while its block
            // runs.
            FModal.push_back(Request.Form);
            // The nested RunBlock overwrites FLine; restoring it makes later failures point at the
            // outer line again.
            const int line = FLine;
            int at = start;
            TModalResult result = mrNone;
            try {
                Settle();
                RunBlock(at, true);
                result = FResult;
            } catch (const Exception& E) {
                Report(E.Message);
                result = mrCancel;
            }
            // FResult is reset so a result command in this block does not carry over to the next
            // modal; a block without one closes its form with mrCancel.
            FResult = mrNone;
            FModal.pop_back();
            FLine = line;
            return result == mrNone ? mrCancel : result;
        });
    }

    QString Expand(const QString& Word) const
    {
        // Only a word starting with $ is expanded, and the whole word names the variable; drop
        // sets "last" and remember sets the others.
        if (!Word.startsWith(u'$')) return Word;
        const auto it = FVars.constFind(Word.mid(1));
        if (it == FVars.constEnd()) Fail(QStringLiteral("No variable %1").arg(Word));
        return *it;
    }

    // Checks only the minimum count; extra words are ignored unless a command uses them.
    void Need(const QStringList& Args, int Count)
    {
        if (Args.size() < Count) Fail(QStringLiteral("Too few words"));
    }

    TComponent* FormComponent(const QString& Name)
    {
        TComponent* c = FMain.DesignForm()->FindComponent(Name);
        if (!c) Fail(QStringLiteral("No component %1 on the form").arg(Name));
        return c;
    }

    TForm* ModalForm()
    {
        if (FModal.empty()) Fail(QStringLiteral("No modal form is running"));
        return FModal.back();
    }

    // NAME[.INDEX...]: a component of the form, then items below it.
    TComponent* Locate(TComponent* Root, const QString& Path)
    {
        const QStringList parts = Path.split(u'.');
        TComponent* c = Root->FindComponent(parts[0]);
        if (!c) Fail(QStringLiteral("No %1 in %2").arg(parts[0], Root->Name()));
        for (int i = 1; i < parts.size(); ++i) {
            auto* item = As<TMenuItem>(c);
            bool ok = false;
            const int index = parts[i].toInt(&ok);
            if (!item || !ok || index < 0 || index >= item->Count()) Fail(QStringLiteral("No item %1").arg(Path));
            c = item->Items(index);
        }
        return c;
    }

    // Menu items are clicked through Click() and refused when disabled. Other controls get a real
    // mouse click at Args[1], Args[2], or at the centre by default; Args[0] is the path, so a
    // control 80×20 gets clicked at (40, 10).
    void Click(TComponent* C, const QStringList& Args)
    {
        if (auto* item = As<TMenuItem>(C)) {
            if (!item->Enabled()) Fail(QStringLiteral("%1 is disabled").arg(item->Caption()));
            item->Click();
            return;
        }
        auto* control = As<TControl>(C);
        if (!control || !control->Widget()) Fail(QStringLiteral("%1 cannot be clicked").arg(C->Name()));
        const QPoint at = Args.size() >= 3 ? QPoint(Args[1].toInt(), Args[2].toInt())
                                           : QPoint(control->Width() / 2, control->Height() / 2);
        QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, at);
    }

    // Returns the first tree view owned by the first visible design window in screen order.
    TCustomTreeView* DesignTree()
    {
        TScreen* screen = Screen();
        for (int i = 0; screen && i < screen->FormCount(); ++i) {
            TForm* form = screen->Forms(i);
            if (!As<TDesignWindow>(form) || !form->Visible()) continue;
            for (int j = 0; j < form->ComponentCount(); ++j)
                if (auto* tree = As<TCustomTreeView>(form->Components(j))) return tree;
        }
        Fail(QStringLiteral("No design window with a tree is open"));
    }

    void Command(const QString& C, const QStringList& A)
    {
        if (C == "package") {
            Need(A, 1);
            if (A[0] == "load")
                FMain.LoadPackage(A.size() > 1 && A[1] == "internal");
            else if (A[0] == "unload")
                FMain.UnloadPackage();
            else
                Fail(QStringLiteral("package load|unload"));
        } else if (C == "drop") {
            Need(A, 1);
            // The dropped component's name becomes $last, so later lines can refer to a component
            // whose name the IDE chose.
            FVars["last"] = FMain.Drop(A[0])->Name();
        } else if (C == "select") {
            Need(A, 1);
            FMain.Select(FormComponent(A[0]));
        } else if (C == "delete") {
            // The Delete key on the design form, as a person deletes.
            QTest::keyClick(FMain.DesignForm()->Widget(), Qt::Key_Delete);
        } else if (C == "edit") {
            Need(A, 1);
            FMain.EditComponent(FormComponent(A[0]));
        } else if (C == "menu") {
            Need(A, 1);
            // The verbs shown are kept for the "verbs" probe.
            FMenu = FMain.ShowContextMenu(FormComponent(A[0]));
        } else if (C == "verb") {
            Need(A, 1);
            FMain.ChooseVerb(A[0]);
        } else if (C == "inspect") {
            Need(A, 1);
            FMain.Inspector()->ShowEvents(A[0] == "events");
        } else if (C == "event" || C == "eventvalue") {
            Need(A, 1);
            THostInspector* inspector = FMain.Inspector();
            inspector->ShowEvents(true);
            if (!inspector->SelectProperty(A[0])) Fail(QStringLiteral("No event %1 in the inspector").arg(A[0]));
            Settle();
            auto* grid = inspector->dwgControlEvent;
            // Column 0 is the event's name and column 1 its value, so "event" and "eventvalue"
            // double-click different parts of the same row.
            const TRect cell = grid->CellRect(C == "event" ? 0 : 1, grid->Row());
            // Whatever lies over the cell takes the clicks: over the
            // value, the value editor.
            QWidget* window = grid->Widget()->window();
            // The point lies 4 pixels in from the cell's left edge at its vertical middle, mapped
            // into top-level window coordinates so that childAt finds whichever widget is on top
            // there.
            const QPoint at = grid->Widget()->mapTo(window, QPoint(cell.Left + 4, cell.Top + cell.Height() / 2));
            QWidget* target = window->childAt(at);
            if (!target) target = window;
            QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
        } else if (C == "setvalue") {
            Need(A, 2);
            THostInspector* inspector = FMain.Inspector();
            if (!inspector->SelectProperty(A[0])) Fail(QStringLiteral("No property %1 in the inspector").arg(A[0]));
            // The text is set and marked modified before CommitValue; a refused value fails with
            // the inspector's status text as the message.
            inspector->edtValue->SetText(A[1]);
            inspector->edtValue->SetModified(true);
            if (!inspector->CommitValue()) Fail(QStringLiteral("Value refused: %1").arg(inspector->memStatus->Lines()->Text().trimmed()));
        } else if (C == "dialog") {
            // The "..." button of a property on the Properties page.
            Need(A, 1);
            THostInspector* inspector = FMain.Inspector();
            inspector->ShowEvents(false);
            if (!inspector->SelectProperty(A[0])) Fail(QStringLiteral("No property %1 in the inspector").arg(A[0]));
            Settle();
            if (!inspector->btnDlg->Visible()) Fail(QStringLiteral("%1 has no dialog button").arg(A[0]));
            QTest::mouseClick(inspector->btnDlg->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
        } else if (C == "printto") {
            Need(A, 1);
            // A relative name is resolved against the current directory before it is given to the
            // printer.
            Printer()->SetOutputFileName(QFileInfo(A[0]).absoluteFilePath());
        } else if (C == "move") {
            // Where a person drags the modal window.
            Need(A, 2);
            TForm* form = ModalForm();
            // Only the position changes; the form keeps its width and height.
            form->SetBounds(A[0].toInt(), A[1].toInt(), form->Width(), form->Height());
        } else if (C == "place") {
            // What a window manager does to a window it places: moves and
            // sizes it from outside the program.
            Need(A, 5);
            TForm* form = WindowNamed(A[0]);
            if (!form || !form->Widget()) Fail(QStringLiteral("No window %1").arg(A[0]));
            // Geometry is set on the top-level QWidget, around the form's own bounds.
            form->Widget()->window()->setGeometry(A[1].toInt(), A[2].toInt(), A[3].toInt(), A[4].toInt());
        } else if (C == "tree") {
            Need(A, 1);
            TCustomTreeView* tree = DesignTree();
            // The first node whose text matches exactly is selected; the return skips the failure
            // below.
            for (int i = 0; i < tree->Items()->Count(); ++i)
                if (tree->Items()->Item(i)->Text() == A[0]) {
                    tree->Items()->Item(i)->SetSelected(true);
                    return;
                }
            Fail(QStringLiteral("No node %1").arg(A[0]));
        } else if (C == "answer") {
            Need(A, 1);
            // Queues the answer for the next dialog; it counts as pending in Run if no dialog asks
            // for it.
            FScript.Answer(AnswerOf(A[0]));
        } else if (C == "file") {
            Need(A, 1);
            FScript.ChooseFile(A[0]);
        } else if (C == "print") {
            FScript.ConfirmPrint();
        } else if (C == "result") {
            Need(A, 1);
            // Sets the result that the enclosing modal block returns when it finishes.
            FResult = AnswerOf(A[0]);
        } else if (C == "click") {
            Need(A, 1);
            // click searches the innermost modal form, while choose searches the main window.
            Click(Locate(ModalForm(), A[0]), A);
        } else if (C == "choose") {
            // A command of the main window's menu, by the item's name.
            Need(A, 1);
            Click(Locate(&FMain, A[0]), A);
        } else if (C == "closebox") {
            // What the window manager sends for the close box and Alt+F4.
            Need(A, 1);
            TForm* form = WindowNamed(A[0]);
            QWindow* window = form && form->Widget() ? form->Widget()->window()->windowHandle() : nullptr;
            if (!window) Fail(QStringLiteral("No window %1 is open").arg(A[0]));
            // QWindow::close sends the same close request as the close box, so the form's close
            // handling runs.
            window->close();
        } else if (C == "key") {
            Need(A, 1);
            // Only the first key of the sequence is sent, for example "Ctrl+S" as S with the
            // Control modifier.
            const QKeySequence seq(A[0]);
            if (seq.isEmpty()) Fail(QStringLiteral("Unknown key %1").arg(A[0]));
            // Keys go to the focused widget, or to the innermost modal form when nothing has
            // focus; with neither, ModalForm fails.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : ModalForm()->Widget();
            QTest::keyClick(target, Qt::Key(seq[0].key()), seq[0].keyboardModifiers());
        } else if (C == "save") {
            Need(A, 1);
            FMain.SaveToFile(A[0]);
        } else if (C == "load") {
            Need(A, 1);
            FMain.LoadFromFile(A[0]);
        } else if (C == "run") {
            Need(A, 1);
            FMain.Run(A[0]);
        } else if (C == "droplist") {
            // A damaged copy of a saved form: its method list gone.
            Need(A, 1);
            const TFormFileParts parts = SplitFormFile(ReadWholeFile(A[0]));
            // The file is rewritten with an empty method list and the same component stream.
            WriteFileAtomically(A[0], JoinFormFile({}, parts.Stream));
        } else if (C == "cut") {
            // A copy cut short: the first N bytes of the file.
            Need(A, 2);
            // A count that is not a number gives 0 and leaves the file empty.
            WriteFileAtomically(A[0], ReadWholeFile(A[0]).left(A[1].toInt()));
        } else if (C == "deletemethod") {
            Need(A, 1);
            FMain.DeleteMethod(A[0]);
        } else if (C == "remember") {
            Need(A, 2);
            // Stores a probe's current value as a variable, for a later $name or assert.
            FVars[A[0]] = Probe(A[1]);
        } else if (C == "assert") {
            Need(A, 3);
            // The expected text is the remaining words joined by single spaces, so `assert caption
            // == Run  -  x` expects "Run - x".
            Assert(A[0], A[1], A.mid(2).join(u' '));
        } else if (C == "grab") {
            Need(A, 2);
            Grab(A[0], A[1]);
        } else if (C == "settle") {
            Settle();
        } else if (C == "expectfailure") {
            // The next command must fail with this message.
            Need(A, 1);
            FExpectedFailure = A.join(u' ');
            return;
        } else {
            Fail(QStringLiteral("Unknown command %1").arg(C));
        }
    }

    // A false assertion is reported but does not stop the script; only an unknown operator is a
    // script error.
    void Assert(const QString& ProbeName, const QString& Op, const QString& Expected)
    {
        const QString actual = Probe(ProbeName);
        bool ok = false;
        if (Op == "==") ok = actual == Expected;
        else if (Op == "!=") ok = actual != Expected;
        else if (Op == "contains") ok = actual.contains(Expected);
        else if (Op == "!contains") ok = !actual.contains(Expected);
        else Fail(QStringLiteral("Unknown operator %1").arg(Op));
        if (!ok) Report(QStringLiteral("assert %1 %2 \"%3\": it is \"%4\"").arg(ProbeName, Op, Expected, actual));
    }

    // Matches the whole probe as name(argument) and returns the argument when the name fits. An
    // empty argument such as events() returns empty, so the probe falls through to "Unknown
    // probe".
    QString Argument(const QString& Probe, const QString& Name)
    {
        static const QRegularExpression call(QStringLiteral("^(\\w+)\\((.*)\\)$"));
        const auto m = call.match(Probe);
        return m.hasMatch() && m.captured(1) == Name ? m.captured(2) : QString();
    }

    // Returns the named value as text for assert and remember; fixed names are tried first, then
    // the name(argument) forms, then any remaining fixed names.
    QString Probe(const QString& P)
    {
        THostDesigner* designer = FMain.Designer();
        if (P == "caption") return FMain.Caption();
        if (P == "title") return Application()->Title();
        // Gives title|help file|OnHint code address|1 or 0 for whether OnHelp is set.
        if (P == "apphandlers")
            return QStringLiteral("%1|%2|%3|%4")
                .arg(Application()->Title(), Application()->HelpFile())
                .arg(quintptr(Application()->OnHint.Code))
                .arg(Application()->OnHelp ? 1 : 0);
        if (P == "modified") return designer->IsModified() ? "yes" : "no";
        if (P == "ended") return FMain.Ended() ? "yes" : "no";
        if (P == "components") return ComponentNames(*FMain.DesignForm());
        if (P == "verbs") return FMenu.join(u'|');
        if (P == "methods") return FMain.Unit().Names().join(u'|');
        if (P == "shown") return designer->ShownMethod();
        if (P == "calls") return FMain.Unit().Calls().join(u'|');
        if (P == "rows") return FMain.Inspector()->RowNames().join(u'|');
        if (P == "status") return FMain.Inspector()->memStatus->Lines()->Text().trimmed();
        if (P == "rowinfo")
            return (FMain.Inspector()->lblPropName->Caption() + u' ' + FMain.Inspector()->lblType->Caption()).trimmed();
        if (P == "valueeditor") return FMain.Inspector()->edtValue->ReadOnly() ? "read-only" : "editable";
        if (P == "chooser") {
            // The chosen entry as the inspector's chooser draws it.
            TStrings* items = FMain.Inspector()->cmbControl->Items();
            const int i = FMain.Inspector()->cmbControl->ItemIndex();
            if (i < 0) return {};
            // Gives the entry's text and, after a colon, the class of the object stored with it,
            // or nothing after the colon.
            return items->Get(i) + u':' + (items->Objects(i) ? items->Objects(i)->ClassName() : QString());
        }
        if (P == "designwindows") {
            int n = 0;
            TScreen* screen = Screen();
            for (int i = 0; screen && i < screen->FormCount(); ++i)
                if (As<TDesignWindow>(screen->Forms(i))) ++n;
            return QString::number(n);
        }
        if (P == "windows") {
            QStringList names;
            TScreen* screen = Screen();
            for (int i = 0; screen && i < screen->FormCount(); ++i)
                if (screen->Forms(i)->Visible()) names << screen->Forms(i)->ClassName();
            return names.join(u'|');
        }
        if (P == "registrations")
            return QStringLiteral("%1 %2")
                .arg(PropertyEditorGroupCount(FMain.Package().LastGroup()))
                .arg(ComponentEditorGroupCount(FMain.Package().LastGroup()));
        if (P == "designclasses") {
            QStringList found;
            for (const char* name : {"TQXPaper", "TQXPanel", "TQXBand", "TQXLabel", "TQXShape", "TQXPaintBox"})
                if (GetClass(QString::fromLatin1(name))) found << QString::fromLatin1(name);
            return found.join(u'|');
        }
        if (P == "exchangefiles")
            return QString::number(QDir(QDir::tempPath()).entryList({QStringLiteral("qxf*")}, QDir::Files).size());
        if (P == "runstatus") {
            TRunWindow* window = FMain.RunWindow();
            if (!window) return {};
            QStringList texts;
            for (int i = 0; i < window->StatusBar()->Panels()->Count(); ++i)
                texts << window->StatusBar()->Panels()->Items(i)->Text();
            return texts.join(u'|');
        }
        if (P == "pages") {
            auto* form = FMain.RunInstance();
            if (!form) return {};
            for (int i = 0; i < form->ComponentCount(); ++i)
                if (auto* r = As<runtime::TQXReport>(form->Components(i))) return QString::number(r->PageCount());
            return {};
        }
        if (P == "pagetext") {
            auto* form = FMain.RunInstance();
            QStringList texts;
            for (int i = 0; form && i < form->ComponentCount(); ++i)
                if (auto* r = As<runtime::TQXReport>(form->Components(i))) {
                    // Collects the texts of every page of the first report only; the break stops
                    // at that report.
                    for (int p = 0; p < r->PageCount(); ++p) texts << MetafileTexts(*r->GetPage(p));
                    break;
                }
            return texts.join(u'|');
        }
        if (P == "lastmessage") return FScript.Requests().empty() ? QString() : FScript.Requests().back().Text;
        if (const QString name = Argument(P, "events"); !name.isEmpty()) {
            auto* report = As<runtime::TQXReport>(FormComponent(name));
            if (!report) Fail(QStringLiteral("%1 is no report").arg(name));
            // Lines joined by CRLF become |-separated so they fit on one assert line.
            return report->Events()->Text().trimmed().replace(QLatin1String("\r\n"), QLatin1String("|"));
        }
        if (const QString name = Argument(P, "document"); !name.isEmpty()) {
            TMemoryStream stream;
            WriteComponentToStream(stream, FormComponent(name));
            // Streams the component and gives the MD5 hex of the bytes, so two probes can be
            // compared without keeping the documents.
            return QString::fromLatin1(QCryptographicHash::hash(stream.Bytes(), QCryptographicHash::Md5).toHex());
        }
        if (P == "bounds") {
            TForm* form = ModalForm();
            return QStringLiteral("%1 %2").arg(form->Left()).arg(form->Top());
        }
        if (const QString path = Argument(P, "text"); !path.isEmpty()) {
            // A control of the innermost modal form (a status bar's panel
            // by its index), or its caption.
            const QStringList parts = path.split(u'.');
            TComponent* c = ModalForm()->FindComponent(parts[0]);
            if (!c) Fail(QStringLiteral("No %1 in the modal form").arg(parts[0]));
            if (auto* bar = As<TStatusBar>(c)) {
                // Without an index the probe gives the bar's simple text; an index that is not a
                // number reads as 0.
                if (parts.size() < 2) return bar->SimpleText();
                const int i = parts[1].toInt();
                if (i < 0 || i >= bar->Panels()->Count()) Fail(QStringLiteral("No panel %1").arg(path));
                return bar->Panels()->Items(i)->Text();
            }
            if (auto* item = As<TMenuItem>(c)) return item->Checked() ? "checked" : "unchecked";
            // Any other component gives its Caption property when its class publishes one with a
            // getter.
            if (const TPropInfo* caption = c->ClassType()->FindProp(u"Caption"); caption && caption->GetStr)
                return caption->GetStr(*c);
            Fail(QStringLiteral("%1 shows no text").arg(path));
        }
        if (P == "modalcaption") return ModalForm()->Caption();
        if (const QString name = Argument(P, "pdfpages"); !name.isEmpty()) {
            // Counts page objects in a PDF file; [^s] keeps "/Type /Pages" from being counted.
            static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
            return QString::number(QString::fromLatin1(ReadWholeFile(name)).count(page));
        }
        if (const QString name = Argument(P, "value"); !name.isEmpty()) return FMain.Inspector()->ValueOf(name);
        if (const QString name = Argument(P, "exists"); !name.isEmpty()) return QFileInfo::exists(name) ? "yes" : "no";
        if (const QString name = Argument(P, "saved"); !name.isEmpty()) return SavedComponents(name);
        if (const QString name = Argument(P, "file"); !name.isEmpty())
            return QString::fromLatin1(QCryptographicHash::hash(ReadWholeFile(name), QCryptographicHash::Md5).toHex());
        Fail(QStringLiteral("Unknown probe %1").arg(P));
    }

    // The names of the components a saved form holds, read back as Run
    // reads them.
    QString SavedComponents(const QString& FileName)
    {
        const TFormFileParts parts = SplitFormFile(ReadWholeFile(FileName));
        // The method list is loaded into a unit of class TForm1 before the stream is read into a
        // form built on that unit.
        TSourceUnit unit("TForm1", TForm::StaticClass());
        unit.LoadList(parts.Methods);
        TRunForm form(nullptr, unit);
        ReadFormStream(parts.Stream, form);
        return ComponentNames(form);
    }

    static QString ComponentNames(const TComponent& Owner)
    {
        QStringList names;
        for (int i = 0; i < Owner.ComponentCount(); ++i) names << Owner.Components(i)->Name();
        return names.join(u'|');
    }

    // Checks fixed names first, then any screen form whose class name or component name equals
    // Name; "modal" fails when no modal form is running.
    TForm* WindowNamed(const QString& Name)
    {
        if (Name == "main") return &FMain;
        if (Name == "form") return FMain.DesignForm();
        if (Name == "inspector") return FMain.Inspector();
        if (Name == "run") return FMain.RunWindow();
        if (Name == "modal") return ModalForm();
        TScreen* screen = Screen();
        for (int i = 0; screen && i < screen->FormCount(); ++i)
            if (screen->Forms(i)->ClassName() == Name || screen->Forms(i)->Name() == Name) return screen->Forms(i);
        Fail(QStringLiteral("No window %1").arg(Name));
    }

    void Grab(const QString& Window, const QString& FileName)
    {
        if (Window == "screen") {
            // The whole screen as the window manager shows it, once what
            // was just shown has been drawn.
            QTest::qWait(400);
            QScreen* screen = QGuiApplication::primaryScreen();
            // grabWindow(0) captures the whole primary screen rather than one window.
            if (!screen || !screen->grabWindow(0).save(FileName, "PNG"))
                Fail(QStringLiteral("Cannot write %1").arg(FileName));
            return;
        }
        TForm* form = WindowNamed(Window);
        if (!form || !form->Widget()) Fail(QStringLiteral("No window %1").arg(Window));
        // Pending paints are processed first so the grabbed image shows the latest state.
        Settle();
        QWidget* w = form->Widget()->window();
        if (!w->grab().save(FileName, "PNG")) Fail(QStringLiteral("Cannot write %1").arg(FileName));
    }

    THostMainWindow& FMain;
    QString FOrigin;
    QStringList FLines;
    // The 1-based script line for failure messages.
    int FLine = 0;
    int FFailures = 0;
    TModalScript FScript;
    // The stack of modal forms whose blocks are running, innermost last.
    std::vector<TForm*> FModal;
    TModalResult FResult = mrNone;
    QMap<QString, QString> FVars;
    // The verbs from the last "menu" command, read by the "verbs" probe.
    QStringList FMenu;
    // Set by expectfailure and consumed by the next command in RunBlock.
    QString FExpectedFailure;
};

} // namespace

int RunScriptText(THostMainWindow& Main, const QStringList& Lines, const QString& Origin)
{
    // Each call gets a fresh run, so variables, queued answers and failure counts do not carry
    // over between scripts.
    TScriptRun run(Main, Origin);
    return run.Run(Lines);
}

int RunScript(THostMainWindow& Main, const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot open the script\n", qPrintable(FileName));
        return 1;
    }
    // Text mode turns CRLF into LF, and the line numbers in messages are these list indices plus
    // 1.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    return RunScriptText(Main, lines, FileName);
}

} // namespace idehost
