/*
 * Builds the print dialog that a TModalRequest describes, and writes the user's choices back into
 * a request. The constructor lists the request's printers, then one last "Print to File (PDF)"
 * entry whose index is kept in FFileDestination. It also fills the page widgets and lays out the
 * rows. UpdateState keeps the file field, Browse and Ok in step with the chosen destination.
 * BrowseForFile asks for the PDF name through RunModal, so an installed responder answers it like
 * any other dialog. Apply copies the destination and pages into a request.
 */
#include "classlib/controls/printsetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace classlib {

TPrintSetupDialog::TPrintSetupDialog(const TModalRequest& Request, QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(Request.Caption.isEmpty() ? QStringLiteral("Print") : Request.Caption);
    Note = new QLabel(Request.Text, this);
    Note->setVisible(!Request.Text.isEmpty());
    Destination = new QComboBox(this);
    Destination->addItems(Request.Printers);
    // The file entry follows the printers, so its index is the printer count: with two printers it
    // is index 2.
    FFileDestination = int(Request.Printers.size());
    Destination->addItem(QStringLiteral("Print to File (PDF)"));
    // File is preselected when asked for, or when no printer exists or PrinterIndex (default -1)
    // lies outside the list, so a bad index never selects a missing entry.
    const bool toFile = Request.PrintToFile || Request.Printers.isEmpty() || Request.PrinterIndex < 0
                        || Request.PrinterIndex >= Request.Printers.size();
    Destination->setCurrentIndex(toFile ? FFileDestination : Request.PrinterIndex);
    FileName = new QLineEdit(Request.FileName, this);
    Browse = new QPushButton(QStringLiteral("&Browse..."), this);
    All = new QRadioButton(QStringLiteral("&All"), this);
    Range = new QRadioButton(QStringLiteral("Pa&ges"), this);
    From = new QSpinBox(this);
    To = new QSpinBox(this);
    // The upper limit is at least MinPage, so the range is never inverted; the values set next are
    // clamped by QSpinBox into that range.
    for (QSpinBox* box : {From, To}) box->setRange(Request.MinPage, std::max(Request.MinPage, Request.MaxPage));
    From->setValue(Request.FromPage);
    To->setValue(Request.ToPage);
    (Request.PageRange ? Range : All)->setChecked(true);
    // Range and its boxes are enabled only when PageNums allows choosing pages; a Range checked
    // from PageRange stays checked while disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Range, From, To}) w->setEnabled(Request.PageNums);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so UpdateState can enable and disable Ok.
    Ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Destination, &QComboBox::currentIndexChanged, this, [this] { UpdateState(); });
    connect(FileName, &QLineEdit::textChanged, this, [this] { UpdateState(); });
    connect(Browse, &QPushButton::clicked, this, [this] { BrowseForFile(); });

    auto* file = new QHBoxLayout;
    file->addWidget(FileName);
    file->addWidget(Browse);
    auto* pages = new QHBoxLayout;
    pages->addWidget(Range);
    pages->addWidget(From);
    pages->addWidget(new QLabel(QStringLiteral("to"), this));
    pages->addWidget(To);
    auto* form = new QFormLayout(this);
    form->addRow(Note);
    form->addRow(QStringLiteral("&Name:"), Destination);
    // The field stands in a row with its Browse button: the label is told
    // its buddy, or it would show its mnemonic mark as text.
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(FileName);
    form->addRow(fileLabel, file);
    form->addRow(All);
    form->addRow(pages);
    form->addRow(buttons);
    // Needed once here: setCurrentIndex ran before the signal was connected, so nothing has
    // updated the widgets for the preselected destination yet.
    UpdateState();
}

void TPrintSetupDialog::UpdateState()
{
    const bool toFile = Destination->currentIndex() == FFileDestination;
    FileName->setEnabled(toFile);
    Browse->setEnabled(toFile);
    // Printing to a file needs a name: a blank or whitespace-only field keeps Ok disabled.
    Ok->setEnabled(!toFile || !FileName->text().trimmed().isEmpty());
}

void TPrintSetupDialog::BrowseForFile()
{
    TModalRequest request;
    request.Kind = TModalKind::SaveFile;
    request.Caption = QStringLiteral("Print to File");
    request.FileName = FileName->text();
    request.Filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    request.DefaultExt = QStringLiteral("pdf");
    // A cancelled or empty answer leaves the field as it was.
    if (RunModal(request) == mrOk && !request.FileName.isEmpty()) FileName->setText(request.FileName);
}

void TPrintSetupDialog::Apply(TModalRequest& Request) const
{
    // Only one of FileName and PrinterIndex is written; the other keeps the value the request came
    // in with.
    Request.PrintToFile = Destination->currentIndex() == FFileDestination;
    if (Request.PrintToFile)
        Request.FileName = FileName->text().trimmed();
    else
        Request.PrinterIndex = Destination->currentIndex();
    // From and To are copied even when All is checked; PageRange tells which one holds.
    Request.PageRange = Range->isChecked();
    Request.FromPage = From->value();
    Request.ToPage = To->value();
}

} // namespace classlib
