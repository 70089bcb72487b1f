/*
 * TTextLayout's constructor does all the layout work up front. It splits the text into paragraphs
 * at CR/LF and turns prefix ampersands into underline indexes. With DT_WORDBREAK, TTextFormatter
 * breaks each paragraph into lines. The constructor then measures every line, picks its origin
 * from the alignment flags and the mapping's axis directions, and gathers the covered extent. Draw
 * later replays those origins through ExtTextOut and fills the underline bars. DrawText either
 * reports the measured rectangle (DT_CALCRECT) or draws. Sums are taken in 64 bits and clamped by
 * Coord to ±2^30 before they are stored as int.
 */
#include "classlib/graphics/drawtext.h"

#include "classlib/graphics/canvas.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <vector>

namespace classlib {

namespace {

// Logical coordinates of the layout, computed wide and kept inside int.
int Coord(qint64 V)
{
    // For example, 3,000,000,000 becomes 1,073,741,824 and -5 stays -5.
    return int(std::clamp<qint64>(V, -(qint64(1) << 30), qint64(1) << 30));
}

} // namespace

namespace drawtext_detail {

// A paragraph, or after breaking a line, together with the positions of the characters to
// underline; those positions index Text after the prefix ampersands are removed.
struct TLine {
    QString Text;
    std::vector<int> Underlined;  // indexes into Text
};

class TTextFormatter {
public:
    TTextFormatter(TDeviceContext& DC, unsigned Format) : FDC(DC), FFormat(Format)
    {
        // Tab stops fall every eight average character widths, and at least 1 so that the division
        // in Width can never be by zero; without DT_EXPANDTABS FTabWidth stays 1 and is not used.
        if (Format & DT_EXPANDTABS)
            FTabWidth = std::max(1, Coord(8 * qint64(DC.GetTextMetrics().AveCharWidth)));
    }

    // Width in logical units, tabs expanded when asked.
    int Width(const QString& S) const
    {
        // Text without tabs, or drawn without expanding them, is measured in a single call.
        if (!(FFormat & DT_EXPANDTABS) || !S.contains(QLatin1Char('\t')))
            return FDC.GetTextExtent(S).cx;
        qint64 x = 0;
        const QStringList parts = S.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            x = Coord(x + FDC.GetTextExtent(parts[i]).cx);
            // Every part but the last moves x to the next multiple of FTabWidth strictly beyond
            // it: with a width of 64, x of 64 moves to 128 and x of 70 moves to 128.
            if (i + 1 < parts.size())
                x = Coord((qint64(x) / FTabWidth + 1) * FTabWidth);
        }
        return int(x);
    }

    // Paragraph -> lines that fit MaxWidth, breaking at spaces. The words
    // that fit are found by searching, so long paragraphs are measured a few
    // times per line rather than once per word.
    void Break(const TLine& Para, int MaxWidth, std::vector<TLine>& Out) const
    {
        const QString& t = Para.Text;
        const qsizetype n = t.size();
        auto isSpace = [&](qsizetype i) { return t[i] == QLatin1Char(' '); };
        // Words as [begin, end); a paragraph's leading spaces belong to its first word.
        std::vector<std::pair<qsizetype, qsizetype>> words;
        // For example, "  ab cd  " yields words [0,4) and [5,7); trailing spaces belong to no word
        // and so drop out of the lines.
        for (qsizetype i = 0; i < n;) {
            const qsizetype b = i;
            if (words.empty())
                while (i < n && isSpace(i))
                    ++i;
            while (i < n && !isSpace(i))
                ++i;
            words.emplace_back(b, i);
            while (i < n && isSpace(i))
                ++i;
        }
        // Only an empty paragraph has no words; it is kept as one empty line so that a blank line
        // still takes its height.
        if (words.empty()) {
            Out.push_back(Para);
            return;
        }
        size_t w = 0;
        while (w < words.size()) {
            const qsizetype begin = words[w].first;
            auto fits = [&](size_t k) { return Width(t.mid(begin, words[k].second - begin)) <= MaxWidth; };
            // Gallop to a word that no longer fits, then bisect: the probes
            // stay within about twice the line's length.
            size_t lo = w, hi = words.size() - 1, step = 1;
            // Word w itself is never probed, so a word wider than MaxWidth still gets a line of
            // its own; the probes go to w+1, w+3, w+7 and so on until one fails or hi is reached.
            while (lo < hi) {
                const size_t probe = std::min(hi, lo + step);
                if (!fits(probe)) {
                    hi = probe - 1;
                    break;
                }
                lo = probe;
                step *= 2;
            }
            // Words up to lo are known to fit and words past hi are known not to; mid rounds up,
            // so lo always moves and the loop ends.
            while (lo < hi) {
                const size_t mid = lo + (hi - lo + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // The line stops at the end of its last word, so the spaces before the next word are
            // dropped, and the next line begins at that word's first character.
            const qsizetype end = words[lo].second;
            TLine line{t.mid(begin, end - begin), {}};
            // Underline positions are made relative to the line; any that fall on dropped spaces
            // are lost.
            for (int u : Para.Underlined)
                if (u >= begin && u < end)
                    line.Underlined.push_back(int(u - begin));
            Out.push_back(std::move(line));
            w = lo + 1;
        }
    }

private:
    TDeviceContext& FDC;
    unsigned FFormat;
    int FTabWidth = 1;
};

} // namespace drawtext_detail

using drawtext_detail::TLine;
using drawtext_detail::TTextFormatter;

namespace {

// Removes prefix ampersands, remembering which characters they mark.
TLine StripPrefixes(const QString& S)
{
    TLine out;
    out.Text.reserve(S.size());
    // "&&" keeps one ampersand and "&x" records x's index; a lone '&' at the very end is dropped.
    // For example, "&File" becomes "File" with Underlined {0}.
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S[i] == QLatin1Char('&')) {
            if (i + 1 >= S.size())
                break;
            ++i;
            if (S[i] != QLatin1Char('&'))
                out.Underlined.push_back(int(out.Text.size()));
        }
        out.Text += S[i];
    }
    return out;
}

std::vector<TLine> SplitParagraphs(const QString& Text, bool SingleLine)
{
    std::vector<TLine> paras;
    // Most texts are one line: shared, not copied character by character.
    if (!Text.contains(QLatin1Char('\r')) && !Text.contains(QLatin1Char('\n'))) {
        paras.push_back({Text, {}});
        return paras;
    }
    QString cur;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // With DT_SINGLELINE, line breaks are removed rather than replaced, so "a\nb" becomes
            // "ab".
            if (SingleLine)
                continue;
            // A CR followed by LF counts as one break.
            if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('\n'))
                ++i;
            paras.push_back({cur, {}});
            cur.clear();
            continue;
        }
        cur += c;
    }
    // A trailing break adds no empty last paragraph, so "a\n" gives one paragraph; text made of
    // breaks alone still yields at least one.
    if (!cur.isEmpty() || paras.empty())
        paras.push_back({cur, {}});
    return paras;
}

} // namespace

TTextLayout::TTextLayout(TDeviceContext& DC, const QString& Text, const TRect& Rect, unsigned Format)
    : FDC(DC), FRect(Rect), FFormat(Format)
{
    // Empty text leaves no lines, a null extent and heights of 0, so Draw returns 0.
    if (Text.isEmpty())
        return;
    const bool single = Format & DT_SINGLELINE;
    const TTextFormatter fmt(DC, Format);
    // The absolute difference keeps the width positive for a rectangle given right to left.
    const int maxWidth = Coord(std::abs(qint64(Rect.Right) - Rect.Left));

    FLines = SplitParagraphs(Text, single);
    // Prefixes are stripped before breaking, so the widths measured are those of the visible text.
    if (!(Format & DT_NOPREFIX))
        for (TLine& para : FLines)
            para = StripPrefixes(para.Text);
    if ((Format & DT_WORDBREAK) && !single) {
        std::vector<TLine> broken;
        for (const TLine& para : FLines)
            fmt.Break(para, maxWidth, broken);
        FLines = std::move(broken);
    }

    FMetric = DC.GetTextMetrics();
    FLineHeight = FMetric.Height + ((Format & DT_EXTERNALLEADING) ? FMetric.ExternalLeading : 0);
    // FDx and FDy are -1 where the mapping runs against the device's axes; in a y-up mapping the
    // lines then follow one another towards smaller logical y.
    FDx = DC.ScaleX() < 0 ? -1 : 1;
    FDy = DC.ScaleY() < 0 ? -1 : 1;
    FTotal = Coord(FLineHeight * qint64(FLines.size()));

    FWidths.reserve(qsizetype(FLines.size()));
    for (const TLine& l : FLines) {
        FWidths.push_back(fmt.Width(l.Text));
        FWidest = std::max(FWidest, FWidths.back());
    }
    if (single && (Format & (DT_VCENTER | DT_BOTTOM))) {
        const qint64 space = std::abs(qint64(Rect.Bottom) - Rect.Top) - FTotal;
        FOffset = Coord((Format & DT_BOTTOM) ? space : space / 2);
    }
    // The logical height of one device pixel, at least 1: with ScaleY 0.25 it is 4.
    FOnePixel = int(std::clamp(std::nearbyint(1.0 / std::fabs(DC.ScaleY())), 1.0, 1e6));

    FOrigins.reserve(qsizetype(FLines.size()));
    for (size_t i = 0; i < FLines.size(); ++i) {
        const int w = FWidths[qsizetype(i)];
        int x = Rect.Left;
        if (Format & DT_RIGHT)
            x = Coord(Rect.Right - qint64(FDx) * w);
        else if (Format & DT_CENTER)
            x = Coord(Rect.Left + qint64(FDx) * ((qint64(maxWidth) - w) / 2));
        const int y = Coord(Rect.Top + FDy * (FOffset + qint64(i) * FLineHeight));
        FOrigins.push_back(TPoint{x, y});
        // The extent takes in each line's full cell, which is its width by the line height.
        Cover(TRect{x, y, Coord(x + qint64(FDx) * w), Coord(y + qint64(FDy) * FLineHeight)});
        for (int u : FLines[i].Underlined)
            Cover(Underline(i, u, fmt));
    }
}

TTextLayout::~TTextLayout() = default;

// The bar is one device pixel thick and lies one pixel below the ascent from the line's top. It
// starts after the measured width of the text before the character and spans that character's
// width, with tabs expanded as Width and Draw expand them.
TRect TTextLayout::Underline(size_t I, int U, const TTextFormatter& Fmt) const
{
    const TLine& l = FLines[I];
    const TPoint at = FOrigins[qsizetype(I)];
    const int cx = Coord(at.X + qint64(FDx) * Fmt.Width(l.Text.left(U)));
    const int cw = Fmt.Width(l.Text.mid(U, 1));
    const int uy = Coord(at.Y + qint64(FDy) * (qint64(FMetric.Ascent) + FOnePixel));
    return TRect{cx, uy, Coord(cx + qint64(FDx) * cw), Coord(uy + qint64(FDy) * FOnePixel)};
}

void TTextLayout::Cover(const TRect& R)
{
    // Rectangles are normalised first, so the extent's Left and Top are always the smaller
    // coordinates whatever the mapping's directions; the first rectangle sets the extent.
    const TRect n = NormalizeRect(R);
    if (!FExtent) {
        FExtent = n;
        return;
    }
    TRect& e = *FExtent;
    e = TRect{std::min(e.Left, n.Left), std::min(e.Top, n.Top), std::max(e.Right, n.Right), std::max(e.Bottom, n.Bottom)};
}

void TTextLayout::Measured(TRect& Rect) const
{
    // Right and Bottom move from Left and Top in the device's directions, by the widest line and
    // the total height.
    Rect.Right = Coord(Rect.Left + qint64(FDx) * FWidest);
    Rect.Bottom = Coord(Rect.Top + qint64(FDy) * FTotal);
}

int TTextLayout::Draw()
{
    if (FLines.empty())
        return 0;
    TDeviceContext& dc = FDC;
    // The layout keeps no formatter, so Draw makes a new one; it measures with the device
    // context's current font, which must still be the one used at layout time.
    const TTextFormatter fmt(dc, FFormat);
    // The stored origins are the top-left corners of the lines, so the alignment is forced to left
    // and top and restored afterwards; TA_NOUPDATECP keeps the current position where it is.
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const unsigned options = (FFormat & DT_NOCLIP) ? 0u : unsigned(ETO_CLIPPED);
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLine& l = FLines[i];
        const auto [x, y] = FOrigins[qsizetype(i)];
        if ((FFormat & DT_EXPANDTABS) && l.Text.contains(QLatin1Char('\t'))) {
            const QStringList parts = l.Text.split(QLatin1Char('\t'));
            QString done;
            for (qsizetype k = 0; k < parts.size(); ++k) {
                // Each tab-separated part starts at the expanded width of everything before it,
                // tabs included, which is the position Width computed when the line was measured.
                dc.ExtTextOut(Coord(x + qint64(FDx) * fmt.Width(done)), y, options, &FRect, parts[k]);
                done += parts[k] + QLatin1Char('\t');
            }
        } else {
            dc.ExtTextOut(x, y, options, &FRect, l.Text);
        }
        for (int u : l.Underlined) {
            // Underlines are filled in the text colour, so they match the glyphs whatever the
            // brush.
            const TLogBrush ink{BS_SOLID, dc.State().TextColor, 0};
            dc.FillRect(Underline(i, u, fmt), ink);
        }
    }
    dc.SetTextAlign(oldAlign);
    // Vertical centring or bottom alignment adds the offset, so the result reaches from the
    // rectangle's top to the bottom of the text.
    return FOffset + FTotal;
}

int DrawText(TDeviceContext& DC, const QString& Text, TRect& Rect, unsigned Format)
{
    TTextLayout layout(DC, Text, Rect, Format);
    if (Format & DT_CALCRECT) {
        layout.Measured(Rect);
        return layout.LinesHeight();
    }
    return layout.Draw();
}

int DrawText(TCanvas& Canvas, const QString& Text, TRect& Rect, unsigned Format)
{
    // The canvas's font and brush are selected first, so the layout measures with the canvas's own
    // font.
    Canvas.RequiredState(TCanvas::csFontValid | TCanvas::csBrushValid);
    return DrawText(Canvas.DC(), Text, Rect, Format);
}

} // namespace classlib
