// The host's saved form: what is saved reads back, and a damaged file is
// refused with its message before anything changes.

#include "ide/host/formfile.h"
#include "ide/host/hostform.h"
#include "ide/host/sourceunit.h"

#include "runtime/report.h"

#include "classlib/controls/form.h"
#include "classlib/core/atomicsave.h"
#include "classlib/core/stringlist.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace classlib;
using namespace idehost;

namespace {

// Builds a form with one report whose BeforeReport is bound to ReportStarts and whose events line
// names the same method, and returns the saved bytes. The tests below split or damage these bytes.
QByteArray SavedForm()
{
    TSourceUnit unit("TForm1", TForm::StaticClass());
    unit.Add("ReportStarts", TypeInfo<runtime::TQXBeforeReport>());
    TRunForm form(nullptr, unit);
    form.SetName("Form1");
    auto* report = new runtime::TQXReport(&form);
    report->SetName("Report1");
    report->BeforeReport = TMethod{form.ClassType()->FindMethod(u"ReportStarts"), &form};
    // The method list holds ReportStarts, so this line makes nothing anew.
    report->Events()->Add("Page1.Label1.GetText=ReportStarts");
    return SaveForm(form, unit);
}

TEST(FormFile, WhatIsSavedReadsBackWithItsMethodsAndBindings)
{
    const QByteArray bytes = SavedForm();
    const TCheckedForm checked = CheckFormFile(bytes);
    EXPECT_EQ(checked.Methods, QStringList({"ReportStarts=TQXBeforeReport"}));
    EXPECT_TRUE(checked.MadeAnew.isEmpty());
    EXPECT_EQ(MadeAnewMessage(checked, "form.qxh"), QString());
    // The unit gets its methods before the form exists and the stream is read, so the names the
    // stream holds are found on the form's class.
    const TFormFileParts parts = SplitFormFile(bytes);
    TSourceUnit unit("TForm1", TForm::StaticClass());
    unit.LoadList(parts.Methods);
    TRunForm form(nullptr, unit);
    ReadFormStream(parts.Stream, form);
    auto* report = dynamic_cast<runtime::TQXReport*>(form.FindComponent("Report1"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Events()->Text(), "Page1.Label1.GetText=ReportStarts\r\n");
    ASSERT_TRUE(report->BeforeReport.Assigned());
    EXPECT_EQ(report->BeforeReport.Code->Name, "ReportStarts");
}

// The events lines of a form whose method list went missing, or lost
// lines, keep their handlers: each is made anew for its event, and the
// user hears which file it was.
TEST(FormFile, HandlersTheEventsNameAreMadeAnewWhenTheListLacksThem)
{
    // Handlers are made once each, in the order first named, with the type of their event.
    // "labeltext" finds LabelText without regard to case. An unknown event, a name that is not an
    // identifier, or an empty name makes nothing.
    const struct {
        const char* Case;
        QStringList List;
        QStringList Events;
        QStringList Methods;
        QString Message;
    } cases[] = {
        {"list missing",
         {},
         {"Page1.Label1.GetText=LabelText", "Page1.Band1.AskData=BandData", "Page1.Band1.AfterPrint=LabelText"},
         {"LabelText=TQXGetText", "BandData=TQXAskData"},
         "The method list of \"form.qxh\" is missing; the handlers its reports' events name were made anew: "
         "LabelText, BandData"},
        {"list short of one",
         {"LabelText=TQXGetText"},
         {"Page1.Label1.GetText=labeltext", "Page1.Shape1.BeforePrint=ShapeStarts"},
         {"LabelText=TQXGetText", "ShapeStarts=TQXBeforePrint"},
         "The method list of \"form.qxh\" lacks handlers its reports' events name; they were made anew: "
         "ShapeStarts"},
        // What no handler can stand for is left as the line holds it.
        {"nothing to make",
         {},
         {"Page1.Label1.NoSuchEvent=Other", "Page1.Label1.GetText=1Bad", "Page1.Label1.GetText="},
         {},
         ""},
    };
    for (const auto& c : cases) {
        TSourceUnit unit("TForm1", TForm::StaticClass());
        unit.LoadList(c.List);
        TRunForm form(nullptr, unit);
        form.SetName("Form1");
        auto* report = new runtime::TQXReport(&form);
        report->SetName("Report1");
        for (const QString& line : c.Events) report->Events()->Add(line);
        const TCheckedForm checked = CheckFormFile(SaveForm(form, unit));
        EXPECT_EQ(checked.Methods, c.Methods) << c.Case;
        // A list is treated as missing exactly when it was empty.
        EXPECT_EQ(checked.ListMissing, c.List.isEmpty()) << c.Case;
        EXPECT_EQ(MadeAnewMessage(checked, "form.qxh"), c.Message) << c.Case;
    }
}

TEST(FormFile, DamagedFilesAreRefusedWithTheirMessage)
{
    const QByteArray good = SavedForm();
    // A copy of the good bytes with one byte replaced.
    auto with = [&](int At, char Byte) {
        QByteArray b = good;
        b[At] = Byte;
        return b;
    };
    // Layout as withList builds it: a four-byte magic, a version byte at 4, and the list length at
    // 5 to 8, least significant byte first. Writing 0x7F at 8 makes the length far exceed the
    // file. 9 + 28 keeps the header and the 28 bytes of "ReportStarts=TQXBeforeReport" and drops
    // the stream.
    struct {
        const char* Case;
        QByteArray Bytes;
        QString Error;
    } const cases[] = {
        {"empty", {}, "Not a form file of this host"},
        {"wrong magic", with(0, 'X'), "Not a form file of this host"},
        {"version", with(4, 2), "Unsupported form file version"},
        {"list longer than the file", with(8, char(0x7F)), "Form file method list is damaged"},
        {"header only", good.left(9), "Form file method list is damaged"},
        {"no form", good.left(9 + 28), "Form file holds no form"},
    };
    for (const auto& c : cases) {
        try {
            CheckFormFile(c.Bytes);
            ADD_FAILURE() << c.Case;
        } catch (const EFormFileError& E) {
            EXPECT_EQ(E.Message, c.Error) << c.Case;
        }
    }
    // A form stream cut short is the stream reader's error.
    EXPECT_THROW(CheckFormFile(good.left(good.size() - 3)), Exception);
}

// A method list is UTF-8: a byte that is not shows as itself in the message
// that refuses the line.
TEST(FormFile, AMethodLineWithBytesThatAreNotUtf8IsRefusedShowingThem)
{
    const QByteArray stream = SplitFormFile(SavedForm()).Stream;
    // Puts List's bytes between a version-1 header and the good form stream.
    auto withList = [&](const QByteArray& List) {
        QByteArray b("QXHF\x01", 5);
        for (int i = 0; i < 4; ++i) b.append(char((List.size() >> (8 * i)) & 0xFF));
        return b + List + stream;
    };
    // Bytes that are not UTF-8 show as \x escapes and a backslash shows doubled. In the third case
    // the first line is valid and the cut-short second line is refused alone.
    const struct {
        const char* Case;
        QByteArray List;
        QString Error;
    } cases[] = {
        {"a byte of another code page", "Report\xE9Starts=TQXBeforeReport",
         "Invalid method line: Report\\xE9Starts=TQXBeforeReport"},
        {"in the type", "ReportStarts=TQXBefore\xFFReport", "Invalid method line: ReportStarts=TQXBefore\\xFFReport"},
        {"a character cut short at the end", "ReportStarts=TQXBeforeReport\n\xE2\x82",
         "Invalid method line: \\xE2\\x82"},
        {"beside a backslash", "A\\\x80=TQXGetText", "Invalid method line: A\\\\\\x80=TQXGetText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        try {
            CheckFormFile(withList(c.List));
            ADD_FAILURE() << "accepted";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message, c.Error);
        }
    }
}

TEST(FormFile, AClassOffThePaletteIsRefused)
{
    QByteArray bytes = SavedForm();
    const qsizetype at = bytes.indexOf("TQXReport");
    ASSERT_GT(at, 0);
    // A replacement of the same length leaves every other byte where it was.
    bytes.replace(at, 9, "TQXRepoXX");
    EXPECT_THROW(CheckFormFile(bytes), Exception);
}

TEST(FormFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("form.qxh");
    WriteFileAtomically(path, "old");
    // A write into a directory that does not exist fails when it creates the file.
    EXPECT_THROW(WriteFileAtomically(dir.filePath("missing/form.qxh"), "new"), EFCreateError);
    {
        // A disk that fills up half way.
        TSaveFaultScope full(TSaveFault{TSaveStage::Write, 1});
        EXPECT_THROW(WriteFileAtomically(path, "new"), EWriteError);
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadWholeFile(path), "new");
    // Reading a file that does not exist raises EFOpenError.
    EXPECT_THROW(ReadWholeFile(dir.filePath("none.qxh")), EFOpenError);
}

} // namespace
