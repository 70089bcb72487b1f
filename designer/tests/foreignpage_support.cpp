/*
 * Builds a document the designer never made: the page's own streamed form is added to an A4 host,
 * the host's bytes go to a temporary file, and the designer opens that file.
 */
#include "designer/tests/foreignpage.h"

#include "designer/document/document.h"
#include "designer/tests/designfixture.h"
#include "runtime/tests/documentbytes.h"

#include "runtime/host.h"

#include "classlib/core/streams.h"
#include "classlib/core/writer.h"

namespace designer::tests {

QString OpenForeign(TForeignPage& Page)
{
    runtime::TQXHost host(nullptr);
    host.SetName(QStringLiteral("Host"));
    host.SetQXWidth(21000);
    host.SetQXHeight(29700);
    classlib::TMemoryStream page;
    classlib::WriteComponentToStream(page, &Page);
    page.SetPosition(0);
    host.AddPage(Page.Name(), page);
    // The order line names Page1, the name the TForeignPage constructor sets; it reaches the added
    // page only while the caller keeps that name.
    host.SetPageOrder(QStringLiteral("p  -1Page1\r\n"));
    const QString name = TempFile(QStringLiteral("foreign.qxf"));
    classlib::TBytesStream(runtime::tests::DocumentOf(host)).SaveToFile(name);
    OpenReport(name);
    return name;
}

} // namespace designer::tests
