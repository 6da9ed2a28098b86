/*
 * Parses the XML of a report project into a ProjectDef and implements the lookups on the finished
 * definitions. A Reader walks the token stream, turns attributes into checked values and descends
 * from the project through reports and details to bands and elements. The rule that holds this
 * together: a function that reads an element starts on its start tag and returns with its end tag
 * consumed, because nextElement() takes the next end tag as the end of the parent. The first fault
 * in the XML throws a ReportError, so a half-read project is not handed out.
 */
#include "platform/report/projectreader.h"

#include <QFile>
#include <QPageSize>
#include <QSet>
#include <QXmlStreamReader>

#include "platform/report/barcode.h"

namespace mv::report {

namespace {

// Recursive descent over a pull parser: m_xml holds the current token and m_tokenStart the place
// where it began. An instance serves one run(), since the stream only moves forward and the result
// is moved out at the end.
class Reader {
public:
    // Raw bytes leave the decoding to the XML reader, which looks at the declaration; the
    // constructor below takes text that is decoded already.
    Reader(const QByteArray& bytes, QString source) : m_xml(bytes), m_source(std::move(source)) {}
    Reader(const QString& text, QString source) : m_xml(text), m_source(std::move(source)) {}

    // Reads the root and everything below it, then the rest of the stream, so that faults behind
    // the closing root tag are found too. The caller gets ownership of the definition and
    // m_project is null afterwards.
    std::unique_ptr<ProjectDef> run()
    {
        m_project = std::make_unique<ProjectDef>();
        m_project->fileName = m_source;
        if (!nextElement())
            fail(QStringLiteral("Die Datei enthält kein Berichtsprojekt"), m_tokenStart);
        if (m_xml.name() != QLatin1String(kProjectRootElement))
            fail(QStringLiteral("<%1> erwartet, nicht <%2>").arg(QLatin1String(kProjectRootElement), m_xml.name()),
                 m_tokenStart);
        readProject();
        // nothing but comments after the root
        while (!m_xml.atEnd()) {
            advance();
            if (m_xml.isStartElement())
                fail(QStringLiteral("Nur ein <%1> je Datei").arg(QLatin1String(kProjectRootElement)), m_tokenStart);
        }
        checkXml();
        return std::move(m_project);
    }

private:
    // --- token level ------------------------------------------------------

    void advance()
    {
        // the position where the next token starts: the reader has already
        // taken the '<' after text, and the first one of the document
        const auto previous = m_xml.tokenType();
        // Qt counts columns from 0, messages count from 1. After a tag the reader stands at column
        // 10, say, and the next token is reported at 11. After text the "<" is already consumed,
        // so a tag in the fifth column leaves the reader at 5, and 5 + 1 - 1 gives 5 again. All
        // this has to be worked out before readNext() moves the position.
        int column = int(m_xml.columnNumber()) + 1;
        if (previous == QXmlStreamReader::Characters)
            column -= 1;
        else if (previous == QXmlStreamReader::StartDocument)
            column -= 2;
        m_tokenStart = SourcePos{int(m_xml.lineNumber()), std::max(1, column)};
        m_xml.readNext();
        // Checked after each step, so the functions above the token level need not look for XML
        // errors themselves.
        checkXml();
    }

    void checkXml()
    {
        if (m_xml.hasError()) {
            fail(QStringLiteral("Ungültiges XML: %1").arg(m_xml.errorString()),
                 SourcePos{int(m_xml.lineNumber()), int(m_xml.columnNumber())});
        }
    }

    // the next start element below the current one; false at its end
    bool nextElement()
    {
        // Passes over comments and blank text and stops at the next tag. An end tag here belongs
        // to the element whose children are being read, as each child has consumed its own. A
        // child that returned early would end its parent's loop too soon and the elements behind
        // it would be read at the wrong level.
        for (;;) {
            advance();
            if (m_xml.atEnd() || m_xml.isEndElement() || m_xml.isEndDocument())
                return false;
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                fail(QStringLiteral("Text ist hier nicht erlaubt: \"%1\"").arg(m_xml.text().toString().trimmed().left(40)),
                     m_tokenStart);
        }
    }

    // the text content of the current element (which has no child elements)
    QString readContent()
    {
        // Position and tag are kept before the first advance(), which replaces both.
        const SourcePos pos = m_tokenStart;
        const QString tag = m_xml.name().toString();
        QString text;
        for (;;) {
            advance();
            // Text can arrive in several pieces, for instance around a comment or a CDATA section,
            // so the pieces are joined.
            if (m_xml.isCharacters())
                text += m_xml.text();
            else if (m_xml.isEndElement())
                break;
            else if (m_xml.isStartElement())
                fail(QStringLiteral("<%1> darf keine Elemente enthalten").arg(tag), m_tokenStart);
            else if (m_xml.atEnd())
                fail(QStringLiteral("<%1> wird nicht geschlossen").arg(tag), pos);
        }
        return text;
    }

    // For elements that carry their data in attributes only. Besides refusing children and text it
    // consumes the end tag, which the parent's loop relies on.
    void skipEmpty()
    {
        const QString tag = m_xml.name().toString();
        for (;;) {
            advance();
            if (m_xml.isEndElement())
                return;
            if (m_xml.isStartElement())
                fail(QStringLiteral("<%1> darf keine Elemente enthalten").arg(tag), m_tokenStart);
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                fail(QStringLiteral("<%1> darf keinen Text enthalten").arg(tag), m_tokenStart);
        }
    }

    // Declared noreturn so that functions with a result, such as flag(), pages() or halign(), can
    // end in it without a return.
    [[noreturn]] void fail(const QString& message, SourcePos pos) { throw ReportError(message, m_source, pos); }

    // --- attributes -------------------------------------------------------

    struct Attrs {
        // A copy of the tag's position: m_tokenStart moves on with the first child, yet faults
        // found later should still point at the start tag.
        SourcePos pos;
        QString tag;
        QXmlStreamAttributes list;
        QSet<QString> used;
    };

    // Has to be called while the reader is on the start tag, before any advance(), since the
    // attributes belong to that token.
    Attrs attrs()
    {
        Attrs a;
        a.pos = m_tokenStart;
        a.tag = m_xml.name().toString();
        a.list = m_xml.attributes();
        return a;
    }

    // Refuses each attribute that is not in the list, so a misspelt one is reported instead of
    // quietly falling back to its default. It also lets readBand() and readElement() read
    // attributes of other kinds without harm: those can only be absent by then and yield defaults.
    // Names are compared with case.
    void checkAllUsed(const Attrs& a, const QStringList& allowed)
    {
        for (const QXmlStreamAttribute& at : a.list) {
            const QString n = at.name().toString();
            if (!allowed.contains(n))
                fail(QStringLiteral("Unbekanntes Attribut \"%1\" bei <%2>").arg(n, a.tag), a.pos);
        }
    }

    // An attribute given as "" counts as present. For that reason str() returns its default only
    // when the attribute is missing, and number() and flag() reject an empty value.
    bool has(const Attrs& a, const char* name) const { return a.list.hasAttribute(QLatin1String(name)); }
    QString str(const Attrs& a, const char* name, const QString& def = QString()) const
    {
        return has(a, name) ? a.list.value(QLatin1String(name)).toString() : def;
    }
    QString required(const Attrs& a, const char* name)
    {
        // Missing and blank are treated alike, and the result is trimmed, so names read this way
        // can be compared without trimming again.
        const QString v = str(a, name).trimmed();
        if (v.isEmpty())
            fail(QStringLiteral("<%1> braucht das Attribut \"%2\"").arg(a.tag, QLatin1String(name)), a.pos);
        return v;
    }
    double number(const Attrs& a, const char* name, double def)
    {
        if (!has(a, name))
            return def;
        bool ok = false;
        const double d = str(a, name).trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("\"%1\" ist keine Zahl (Attribut \"%2\" bei <%3>; Dezimalpunkt verwenden)")
                     .arg(str(a, name), QLatin1String(name), a.tag),
                 a.pos);
        return d;
    }
    double nonNegative(const Attrs& a, const char* name, double def)
    {
        // The default passes through the same check as a value from the file.
        const double d = number(a, name, def);
        if (d < 0)
            fail(QStringLiteral("Attribut \"%1\" bei <%2> darf nicht negativ sein").arg(QLatin1String(name), a.tag), a.pos);
        return d;
    }
    bool flag(const Attrs& a, const char* name, bool def)
    {
        if (!has(a, name))
            return def;
        const QString v = str(a, name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("j") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("n") || v == QLatin1String("0"))
            return false;
        fail(QStringLiteral("\"%1\" ist kein Wahrheitswert (true/false) bei Attribut \"%2\" von <%3>")
                 .arg(str(a, name), QLatin1String(name), a.tag),
             a.pos);
    }
    QColor color(const Attrs& a, const char* name, const QColor& def)
    {
        if (!has(a, name))
            return def;
        // Three outcomes: a missing attribute gives the default, "" or "none" gives an invalid
        // QColor that stands for no colour, and anything else must be a colour Qt knows, such as
        // "#ff0000" or "red".
        const QString v = str(a, name).trimmed();
        if (v.isEmpty() || v.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return QColor();
        QColor c = QColor::fromString(v);
        if (!c.isValid())
            fail(QStringLiteral("\"%1\" ist keine Farbe (Attribut \"%2\" bei <%3>)").arg(v, QLatin1String(name), a.tag), a.pos);
        return c;
    }
    // A missing attribute is parsed as empty text; callers that need an expression test isEmpty()
    // on the result.
    Expression expression(const Attrs& a, const char* name)
    {
        return parseExpr(str(a, name), a, name);
    }
    Expression parseExpr(const QString& text, const Attrs& a, const char* what)
    {
        try {
            return Expression::parse(text);
        } catch (const ExpressionError& e) {
            // Turns the parser's error into a ReportError with the position of the tag. The offset
            // counts from 0 and the message from 1, so an error at the first character is shown as
            // 1.
            fail(QStringLiteral("Fehler im Ausdruck \"%1\" (%2 bei <%3>, Zeichen %4): %5")
                     .arg(text, QLatin1String(what), a.tag)
                     .arg(e.offset() + 1)
                     .arg(e.message()),
                 a.pos);
        }
    }
    // A measure is either a plain number or an expression in braces. "12.5" sets value to 12.5 and
    // leaves expr empty; "{10+5}" parses "10+5" into expr and leaves value at the default. Users
    // of a Length therefore have to look at expr first, as readElement() does when it checks
    // sizes.
    Length length(const Attrs& a, const char* name, double def)
    {
        Length l;
        l.value = def;
        if (!has(a, name))
            return l;
        const QString v = str(a, name).trimmed();
        if (v.startsWith(QLatin1Char('{')) && v.endsWith(QLatin1Char('}'))) {
            l.expr = parseExpr(v.mid(1, v.size() - 2), a, name);
            if (l.expr.isEmpty())
                fail(QStringLiteral("Leerer Ausdruck bei Attribut \"%1\" von <%2>").arg(QLatin1String(name), a.tag), a.pos);
            return l;
        }
        l.value = number(a, name, def);
        return l;
    }
    // Starts from the font of the enclosing level and replaces only what the tag names, so fonts
    // pass from report to band to element. With size 10 at the report and size 8 at the band, an
    // element with bold="true" gets 8 and bold, and bold="false" switches off an inherited bold.
    FontSpec font(const Attrs& a, const FontSpec& inherited)
    {
        FontSpec f = inherited;
        if (has(a, "font"))
            f.family = required(a, "font");
        if (has(a, "size")) {
            f.size = number(a, "size", f.size);
            if (f.size <= 0)
                fail(QStringLiteral("Schriftgröße muss größer als 0 sein (<%1>)").arg(a.tag), a.pos);
        }
        f.bold = flag(a, "bold", f.bold);
        f.italic = flag(a, "italic", f.italic);
        f.underline = flag(a, "underline", f.underline);
        return f;
    }
    static QStringList fontAttrs() { return {QStringLiteral("font"), QStringLiteral("size"), QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline")}; }

    // A missing attribute means all pages. The two values about the last page are open to overlays
    // and page footers; readBand() passes allowLast as false for page headers, and the message
    // then lists the shorter choice.
    PageSelector pages(const Attrs& a, bool allowLast)
    {
        const QString v = str(a, "pages", QStringLiteral("all")).trimmed().toLower();
        if (v == QLatin1String("all"))
            return PageSelector::All;
        if (v == QLatin1String("first"))
            return PageSelector::First;
        if (v == QLatin1String("notfirst"))
            return PageSelector::NotFirst;
        if (allowLast && v == QLatin1String("last"))
            return PageSelector::Last;
        if (allowLast && v == QLatin1String("notlast"))
            return PageSelector::NotLast;
        fail(QStringLiteral("pages=\"%1\" bei <%2>: erlaubt sind %3").arg(str(a, "pages"), a.tag,
                                                                          allowLast ? QStringLiteral("all, first, notfirst, last, notlast")
                                                                                    : QStringLiteral("all, first, notfirst")),
             a.pos);
    }

    // --- structure --------------------------------------------------------

    void readProject()
    {
        Attrs a = attrs();
        checkAllUsed(a, {QStringLiteral("version")});
        if (!has(a, "version"))
            fail(QStringLiteral("<%1> braucht das Attribut \"version\"").arg(QLatin1String(kProjectRootElement)), a.pos);
        bool ok = false;
        // Accepted are whole numbers from 1 up to kProjectVersion. The check comes before the
        // children are read, so a newer file gets the request to update and not a complaint about
        // some element this reader does not know.
        const int version = str(a, "version").trimmed().toInt(&ok);
        if (!ok || version < 1)
            fail(QStringLiteral("Ungültige Version \"%1\"").arg(str(a, "version")), a.pos);
        if (version > kProjectVersion)
            fail(QStringLiteral("Das Berichtsprojekt hat die Version %1; dieses Programm liest Version %2. Bitte das Programm aktualisieren.")
                     .arg(version)
                     .arg(kProjectVersion),
                 a.pos);
        m_project->version = version;
        while (nextElement()) {
            const auto n = m_xml.name();
            if (n == QLatin1String("parameter"))
                readParameter();
            else if (n == QLatin1String("dataview"))
                m_project->dataViews.push_back(readDataView(m_project->dataViews));
            else if (n == QLatin1String("report"))
                readReport();
            else
                fail(QStringLiteral("Unbekanntes Element <%1> im Berichtsprojekt (erlaubt: parameter, dataview, report)").arg(n),
                     m_tokenStart);
        }
        // No tag can be blamed for a missing report, so the message points at the start of the
        // file.
        if (m_project->reports.empty())
            fail(QStringLiteral("Das Berichtsprojekt enthält keinen Report"), SourcePos{1, 1});
        // Done after the whole file is read, so a report may use a data view that is declared
        // further down.
        for (const auto& r : m_project->reports)
            checkReport(*r);
    }

    void readParameter()
    {
        Attrs a = attrs();
        checkAllUsed(a, {QStringLiteral("name"), QStringLiteral("value")});
        ParameterDef p;
        p.name = required(a, "name");
        p.value = str(a, "value");
        // Compared in any case, because Project keeps parameters by upper-case name and two
        // spellings would fall onto one entry.
        for (const auto& q : m_project->parameters)
            if (q.name.compare(p.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("Parameter \"%1\" ist doppelt").arg(p.name), a.pos);
        skipEmpty();
        m_project->parameters.push_back(p);
    }

    // Reads a view of the project or of a report. The list passed in is that of the same level, so
    // duplicates are refused within a level only; a report may reuse a project-wide name, and
    // findDataView() then prefers the report's view.
    DataViewDef readDataView(const std::vector<DataViewDef>& existing)
    {
        Attrs a = attrs();
        checkAllUsed(a, {QStringLiteral("name"), QStringLiteral("connection")});
        DataViewDef d;
        d.pos = a.pos;
        // Stored in upper case, which findDataView() and the SQL access in Project depend on when
        // they compare directly.
        d.name = required(a, "name").toUpper();
        if (d.name == QLatin1String("PARAM"))
            fail(QStringLiteral("\"Param\" ist als Name einer Datenansicht nicht erlaubt"), a.pos);
        d.connection = str(a, "connection").trimmed();
        for (const auto& e : existing)
            if (e.name == d.name)
                fail(QStringLiteral("Datenansicht \"%1\" ist doppelt").arg(d.name), a.pos);
        d.sql = readContent().trimmed();
        // Equal means both are missing or both are given, and each is a fault. With SQL and no
        // connection the comparison is false against true, and the view is accepted.
        if (d.sql.isEmpty() == d.connection.isEmpty())
            fail(QStringLiteral("Datenansicht \"%1\": entweder SQL-Text oder connection angeben").arg(d.name), a.pos);
        return d;
    }

    void readReport()
    {
        Attrs a = attrs();
        checkAllUsed(a, QStringList{QStringLiteral("name"), QStringLiteral("title")} + fontAttrs());
        auto r = std::make_unique<ReportDef>();
        r->pos = a.pos;
        r->name = required(a, "name");
        r->title = str(a, "title", r->name);
        // The report's font begins with the built-in defaults and is the one its bands inherit.
        r->font = font(a, FontSpec());
        // The report is added to the project only when complete, so this finds earlier reports and
        // not the one being read.
        if (m_project->findReport(r->name))
            fail(QStringLiteral("Report \"%1\" ist doppelt").arg(r->name), a.pos);
        bool hasPage = false;
        while (nextElement()) {
            const QString n = m_xml.name().toString();
            // Name and position are copied because reading the child moves the stream on.
            const SourcePos pos = m_tokenStart;
            if (n == QLatin1String("page")) {
                if (hasPage)
                    fail(QStringLiteral("<page> ist doppelt"), pos);
                hasPage = true;
                readPage(*r);
            } else if (n == QLatin1String("dataview")) {
                r->dataViews.push_back(readDataView(r->dataViews));
            } else if (n == QLatin1String("overlay")) {
                r->overlays.push_back(readBand(BandDef::Kind::Overlay, r->font));
            } else if (n == QLatin1String("pageheader")) {
                // The test for a second band must come before the assignment, which would
                // otherwise replace the first one without a word.
                single(r->pageHeader, n, pos);
                r->pageHeader = readBand(BandDef::Kind::PageHeader, r->font);
            } else if (n == QLatin1String("pagefooter")) {
                single(r->pageFooter, n, pos);
                r->pageFooter = readBand(BandDef::Kind::PageFooter, r->font);
            } else if (n == QLatin1String("title")) {
                single(r->titleBand, n, pos);
                r->titleBand = readBand(BandDef::Kind::Title, r->font);
            } else if (n == QLatin1String("summary")) {
                single(r->summary, n, pos);
                r->summary = readBand(BandDef::Kind::Summary, r->font);
            } else if (n == QLatin1String("detail")) {
                r->details.push_back(readDetail(r->font, 1));
            } else {
                fail(QStringLiteral("Unbekanntes Element <%1> im Report (erlaubt: page, dataview, overlay, pageheader, pagefooter, title, detail, summary)")
                         .arg(n),
                     pos);
            }
        }
        m_project->reports.push_back(std::move(r));
    }

    void single(const std::optional<BandDef>& band, const QString& tag, SourcePos pos)
    {
        if (band)
            fail(QStringLiteral("<%1> ist doppelt").arg(tag), pos);
    }

    void readPage(ReportDef& r)
    {
        Attrs a = attrs();
        checkAllUsed(a, {QStringLiteral("size"), QStringLiteral("width"), QStringLiteral("height"),
                         QStringLiteral("orientation"), QStringLiteral("left"), QStringLiteral("top"),
                         QStringLiteral("right"), QStringLiteral("bottom")});
        PageSetup& p = r.page;
        if (has(a, "size")) {
            const QString name = str(a, "size").trimmed();
            QPageSize found;
            // Tries Qt's page sizes one after the other and compares their keys in any case: "a4"
            // finds A4 and sets 210 x 297 mm.
            for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
                const QPageSize ps{QPageSize::PageSizeId(id)};
                if (QPageSize::key(ps.id()).compare(name, Qt::CaseInsensitive) == 0) {
                    found = ps;
                    break;
                }
            }
            if (!found.isValid())
                fail(QStringLiteral("Unbekanntes Papierformat \"%1\" (z. B. A4, A5, Letter oder width/height angeben)").arg(name),
                     a.pos);
            const QSizeF mm = found.size(QPageSize::Millimeter);
            p.sizeName = QPageSize::key(found.id());
            p.width = mm.width();
            p.height = mm.height();
        }
        if (has(a, "width") || has(a, "height")) {
            // Reached when at least one measure is given: a named size beside it is a
            // contradiction, and one measure alone leaves the page undefined.
            if (has(a, "size") || !has(a, "width") || !has(a, "height"))
                fail(QStringLiteral("<page>: entweder size oder width und height angeben"), a.pos);
            // An empty size name marks a page with free measures.
            p.sizeName.clear();
            p.width = nonNegative(a, "width", 0);
            p.height = nonNegative(a, "height", 0);
        }
        const QString o = str(a, "orientation", QStringLiteral("portrait")).trimmed().toLower();
        if (o == QLatin1String("landscape")) {
            // Swaps only when the page stands upright: A4 becomes 297 x 210, while a page given as
            // 300 x 200 is left alone. The size name stays, so it does not tell the orientation.
            // "portrait" swaps nothing, even if the width is the larger measure.
            if (p.width < p.height)
                std::swap(p.width, p.height);
        } else if (o != QLatin1String("portrait")) {
            fail(QStringLiteral("orientation=\"%1\": erlaubt sind portrait und landscape").arg(o), a.pos);
        }
        p.left = nonNegative(a, "left", p.left);
        p.top = nonNegative(a, "top", p.top);
        p.right = nonNegative(a, "right", p.right);
        p.bottom = nonNegative(a, "bottom", p.bottom);
        // Margins have to leave a strip of paper: on a width of 210 a left margin of 100 and a
        // right one of 110 add up to 210 and are refused. This comes after the swap, so the
        // margins refer to the page as it is finally turned.
        if (p.width <= 0 || p.height <= 0 || p.left + p.right >= p.width || p.top + p.bottom >= p.height)
            fail(QStringLiteral("<page>: die Ränder lassen keinen Platz auf der Seite"), a.pos);
        skipEmpty();
    }

    // Reads a band of any kind with its elements. The kind decides which attributes are allowed:
    // "pages" for page headers, page footers and overlays, "newpage" for the others, and "repeat"
    // for detail and group headers. After that check the flags can be read for each kind, being
    // false where they are not allowed.
    BandDef readBand(BandDef::Kind kind, const FontSpec& inherited)
    {
        Attrs a = attrs();
        QStringList allowed = QStringList{QStringLiteral("height"), QStringLiteral("visible")} + fontAttrs();
        const bool pageBand = kind == BandDef::Kind::PageHeader || kind == BandDef::Kind::PageFooter
                              || kind == BandDef::Kind::Overlay;
        if (pageBand)
            allowed << QStringLiteral("pages");
        else
            allowed << QStringLiteral("newpage");
        if (kind == BandDef::Kind::DetailHeader || kind == BandDef::Kind::GroupHeader)
            allowed << QStringLiteral("repeat");
        checkAllUsed(a, allowed);
        BandDef b;
        b.kind = kind;
        // Numbered through the whole project in reading order, so bands of different reports do
        // not share an id.
        b.id = m_project->nextBandId++;
        b.pos = a.pos;
        // An overlay may go without a height and then gets 0; other bands must state one, though 0
        // is accepted.
        if (kind == BandDef::Kind::Overlay) {
            b.height = nonNegative(a, "height", 0);
        } else {
            if (!has(a, "height"))
                fail(QStringLiteral("<%1> braucht das Attribut \"height\"").arg(a.tag), a.pos);
            b.height = nonNegative(a, "height", 0);
        }
        b.visible = expression(a, "visible");
        b.newPage = flag(a, "newpage", false);
        b.repeat = flag(a, "repeat", false);
        if (pageBand)
            b.pages = pages(a, kind != BandDef::Kind::PageHeader);
        // The band's own font becomes the inherited font of its elements.
        const FontSpec f = font(a, inherited);
        while (nextElement())
            b.elements.push_back(readElement(f));
        return b;
    }

    // Reads one detail level and calls itself for inner ones, so the order in d.details is that of
    // the file. readReport() starts with depth 1. A detail may hold several inner details, but at
    // most one header, band and footer.
    DetailDef readDetail(const FontSpec& inherited, int depth)
    {
        Attrs a = attrs();
        // Checked on entry, which bounds the recursion here and with it the recursive walks over
        // the finished definitions.
        if (depth > kMaxDetailDepth)
            fail(QStringLiteral("<detail> ist zu tief verschachtelt (mehr als %1 Ebenen)").arg(kMaxDetailDepth), a.pos);
        checkAllUsed(a, {QStringLiteral("dataview"), QStringLiteral("newpage"), QStringLiteral("resetpagenumber")});
        DetailDef d;
        d.pos = a.pos;
        d.dataView = required(a, "dataview").toUpper();
        d.newPage = flag(a, "newpage", false);
        d.resetPageNumber = flag(a, "resetpagenumber", false);
        while (nextElement()) {
            const QString n = m_xml.name().toString();
            const SourcePos pos = m_tokenStart;
            if (n == QLatin1String("group")) {
                // Groups have to be known before the content they enclose; a header or footer may
                // stand in front of them.
                if (d.band || !d.details.empty())
                    fail(QStringLiteral("<group> muss vor <band> und vor inneren <detail> stehen"), pos);
                d.groups.push_back(readGroup(inherited));
            } else if (n == QLatin1String("header")) {
                single(d.header, n, pos);
                d.header = readBand(BandDef::Kind::DetailHeader, inherited);
            } else if (n == QLatin1String("band")) {
                single(d.band, n, pos);
                d.band = readBand(BandDef::Kind::Detail, inherited);
            } else if (n == QLatin1String("footer")) {
                single(d.footer, n, pos);
                d.footer = readBand(BandDef::Kind::DetailFooter, inherited);
            } else if (n == QLatin1String("detail")) {
                d.details.push_back(readDetail(inherited, depth + 1));
            } else {
                fail(QStringLiteral("Unbekanntes Element <%1> in <detail> (erlaubt: group, header, band, detail, footer)").arg(n), pos);
            }
        }
        return d;
    }

    // Reads a group with its key expression and its optional header and footer. The name has to be
    // unique within the report, which checkReport() tests later because groups of other levels may
    // not have been read yet.
    GroupDef readGroup(const FontSpec& inherited)
    {
        Attrs a = attrs();
        checkAllUsed(a, {QStringLiteral("name"), QStringLiteral("expr"), QStringLiteral("newpage"),
                         QStringLiteral("resetpagenumber")});
        GroupDef g;
        g.pos = a.pos;
        g.name = required(a, "name");
        g.key = expression(a, "expr");
        if (g.key.isEmpty())
            fail(QStringLiteral("<group> braucht das Attribut \"expr\""), a.pos);
        g.newPage = flag(a, "newpage", false);
        g.resetPageNumber = flag(a, "resetpagenumber", false);
        while (nextElement()) {
            const QString n = m_xml.name().toString();
            const SourcePos pos = m_tokenStart;
            if (n == QLatin1String("header")) {
                single(g.header, n, pos);
                g.header = readBand(BandDef::Kind::GroupHeader, inherited);
            } else if (n == QLatin1String("footer")) {
                single(g.footer, n, pos);
                g.footer = readBand(BandDef::Kind::GroupFooter, inherited);
            } else {
                fail(QStringLiteral("Unbekanntes Element <%1> in <group> (erlaubt: header, footer)").arg(n), pos);
            }
        }
        return g;
    }

    HAlign halign(const Attrs& a)
    {
        const QString v = str(a, "align", QStringLiteral("left")).trimmed().toLower();
        if (v == QLatin1String("left"))
            return HAlign::Left;
        if (v == QLatin1String("center"))
            return HAlign::Center;
        if (v == QLatin1String("right"))
            return HAlign::Right;
        if (v == QLatin1String("justify"))
            return HAlign::Justify;
        fail(QStringLiteral("align=\"%1\": erlaubt sind left, center, right, justify").arg(v), a.pos);
    }
    VAlign valign(const Attrs& a)
    {
        const QString v = str(a, "valign", QStringLiteral("top")).trimmed().toLower();
        if (v == QLatin1String("top"))
            return VAlign::Top;
        if (v == QLatin1String("middle"))
            return VAlign::Middle;
        if (v == QLatin1String("bottom"))
            return VAlign::Bottom;
        fail(QStringLiteral("valign=\"%1\": erlaubt sind top, middle, bottom").arg(v), a.pos);
    }

    // Reads one element in three steps: the tag gives the kind and its allowed attributes, the
    // fields shared by the kinds are read in one go, and a switch checks what the kind needs. Once
    // checkAllUsed() has passed, a field that does not fit the kind keeps its default.
    ElementDef readElement(const FontSpec& inherited)
    {
        Attrs a = attrs();
        ElementDef e;
        e.pos = a.pos;
        const QString tag = a.tag;
        QStringList allowed{QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                            QStringLiteral("height"), QStringLiteral("visible")};
        const QStringList textAttrs = QStringList{QStringLiteral("color"), QStringLiteral("background"),
                                                  QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("wrap"),
                                                  QStringLiteral("grow"), QStringLiteral("border"), QStringLiteral("padding")}
                                      + fontAttrs();
        if (tag == QLatin1String("text")) {
            e.kind = ElementDef::Kind::Text;
            allowed << textAttrs << QStringLiteral("text");
        } else if (tag == QLatin1String("field")) {
            e.kind = ElementDef::Kind::Field;
            allowed << textAttrs << QStringLiteral("expr") << QStringLiteral("format");
        } else if (tag == QLatin1String("richtext")) {
            e.kind = ElementDef::Kind::RichText;
            allowed << textAttrs << QStringLiteral("expr");
        } else if (tag == QLatin1String("line")) {
            e.kind = ElementDef::Kind::Line;
            allowed << QStringLiteral("pen") << QStringLiteral("color");
        } else if (tag == QLatin1String("box")) {
            e.kind = ElementDef::Kind::Box;
            allowed << QStringLiteral("pen") << QStringLiteral("color") << QStringLiteral("fill");
        } else if (tag == QLatin1String("image")) {
            e.kind = ElementDef::Kind::Image;
            allowed << QStringLiteral("file") << QStringLiteral("expr") << QStringLiteral("scale");
        } else if (tag == QLatin1String("barcode")) {
            e.kind = ElementDef::Kind::Barcode;
            allowed << QStringLiteral("type") << QStringLiteral("expr") << QStringLiteral("showtext")
                    << QStringLiteral("color") << fontAttrs();
        } else {
            fail(QStringLiteral("Unbekanntes Element <%1> (erlaubt: text, field, richtext, line, box, image, barcode)").arg(tag),
                 a.pos);
        }
        checkAllUsed(a, allowed);
        e.name = str(a, "name").trimmed();
        e.x = length(a, "x", 0);
        e.y = length(a, "y", 0);
        e.width = length(a, "width", 0);
        e.height = length(a, "height", 0);
        e.visible = expression(a, "visible");
        e.font = font(a, inherited);
        e.color = color(a, "color", QColor(Qt::black));
        // "none" makes no sense for the drawing colour, so it falls back to black. Background and
        // fill keep the invalid colour as "not filled".
        if (!e.color.isValid())
            e.color = QColor(Qt::black);
        e.background = color(a, "background", QColor());
        e.align = halign(a);
        e.valign = valign(a);
        e.wrap = flag(a, "wrap", false);
        e.grow = flag(a, "grow", false);
        e.border = nonNegative(a, "border", 0);
        e.padding = nonNegative(a, "padding", 0);
        e.pen = nonNegative(a, "pen", 0.2);
        e.fill = color(a, "fill", QColor());
        e.expr = expression(a, "expr");
        e.format = str(a, "format");

        // A line is exempt, since a horizontal one has no height and a vertical one no width.
        const bool sized = e.kind != ElementDef::Kind::Line;
        // Only fixed sizes can be judged here; an expression gets its value when the report is
        // rendered.
        if (sized && e.width.expr.isEmpty() && e.width.value <= 0)
            fail(QStringLiteral("<%1> braucht eine Breite (width > 0)").arg(tag), a.pos);
        // A text that grows may start without a height. For images, boxes and barcodes "grow" is
        // not an allowed attribute, so they always need one.
        if (sized && e.height.expr.isEmpty() && e.height.value <= 0 && !e.grow)
            fail(QStringLiteral("<%1> braucht eine Höhe (height > 0)").arg(tag), a.pos);

        switch (e.kind) {
        case ElementDef::Kind::Text: {
            // The content is trimmed because it usually carries the line breaks and indents of the
            // file. Blanks at the ends of a text that matter belong in the attribute, which is
            // taken as it stands.
            const QString content = readContent().trimmed();
            if (has(a, "text") && !content.isEmpty())
                fail(QStringLiteral("<text>: entweder das Attribut text oder einen Inhalt angeben"), a.pos);
            const QString t = has(a, "text") ? str(a, "text") : content;
            try {
                e.text = TextTemplate::parse(t);
            } catch (const ExpressionError& err) {
                fail(QStringLiteral("Fehler im Text \"%1\" (Zeichen %2): %3").arg(t).arg(err.offset() + 1).arg(err.message()), a.pos);
            }
            // Returns here and does not break, because readContent() has already consumed the end
            // tag. Going on to skipEmpty() would eat into the elements that follow.
            return e;
        }
        case ElementDef::Kind::Field:
        case ElementDef::Kind::RichText:
            if (e.expr.isEmpty())
                fail(QStringLiteral("<%1> braucht das Attribut \"expr\"").arg(tag), a.pos);
            break;
        case ElementDef::Kind::Image: {
            e.file = str(a, "file").trimmed();
            // As with data views, equal means both or neither, and an image needs exactly one
            // source.
            if (e.file.isEmpty() == e.expr.isEmpty())
                fail(QStringLiteral("<image>: entweder file oder expr angeben"), a.pos);
            const QString s = str(a, "scale", QStringLiteral("fit")).trimmed().toLower();
            if (s == QLatin1String("fit"))
                e.scale = ElementDef::Scale::Fit;
            else if (s == QLatin1String("stretch"))
                e.scale = ElementDef::Scale::Stretch;
            else if (s == QLatin1String("none"))
                e.scale = ElementDef::Scale::None;
            else
                fail(QStringLiteral("scale=\"%1\": erlaubt sind fit, stretch, none").arg(s), a.pos);
            break;
        }
        case ElementDef::Kind::Barcode:
            if (e.expr.isEmpty())
                fail(QStringLiteral("<barcode> braucht das Attribut \"expr\""), a.pos);
            e.symbology = str(a, "type", QStringLiteral("Code128")).trimmed();
            // Found while reading, so a wrong type is reported with its tag and not first when a
            // barcode is drawn.
            if (!isKnownSymbology(e.symbology))
                fail(QStringLiteral("Unbekannte Barcode-Art \"%1\" (bekannt: %2)").arg(e.symbology, knownSymbologies().join(QStringLiteral(", "))),
                     a.pos);
            e.humanReadable = flag(a, "showtext", true);
            break;
        default:
            break;
        }
        // The kinds other than text have no content; this makes sure of it and consumes the end
        // tag.
        skipEmpty();
        return e;
    }

    // --- checks after reading ------------------------------------------------

    void checkReport(const ReportDef& r)
    {
        // One set for the report, shared by all nested levels, so an inner group cannot take the
        // name of an outer one. Another report starts with an empty set.
        QSet<QString> groups;
        // A std::function, because the lambda has to call itself for the inner details.
        std::function<void(const DetailDef&)> walk = [&](const DetailDef& d) {
            if (!m_project->findDataView(r, d.dataView))
                fail(QStringLiteral("Report \"%1\": unbekannte Datenansicht \"%2\"").arg(r.name, d.dataView), d.pos);
            for (const GroupDef& g : d.groups) {
                if (groups.contains(g.name.toUpper()))
                    fail(QStringLiteral("Report \"%1\": Gruppe \"%2\" ist doppelt").arg(r.name, g.name), g.pos);
                groups.insert(g.name.toUpper());
            }
            for (const DetailDef& s : d.details)
                walk(s);
        };
        for (const DetailDef& d : r.details)
            walk(d);
    }

    static QStringList knownSymbologies() { return barcodeSymbologies(); }
    static bool isKnownSymbology(const QString& name) { return barcodeSymbologyKnown(name); }

    QXmlStreamReader m_xml;
    QString m_source;
    SourcePos m_tokenStart;
    std::unique_ptr<ProjectDef> m_project;
};

} // namespace

// The source name ends up in the messages and in the definition's file name; it is not opened as a
// file.
std::unique_ptr<ProjectDef> readProjectText(const QString& text, const QString& sourceName)
{
    Reader r(text, sourceName);
    return r.run();
}

std::unique_ptr<ProjectDef> readProjectFile(const QString& path)
{
    QFile f(path);
    // Tested apart from opening, so that a missing file gets a clearer message than one that
    // exists but cannot be read.
    if (!f.exists())
        throw ReportError(QStringLiteral("Die Datei %1 existiert nicht.").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, f.errorString()));
    // the XML declaration names the encoding; without one the text is UTF-8
    Reader r(f.readAll(), path);
    return r.run();
}

// --- helpers of the definitions ---------------------------------------------------

ElementDef* ReportDef::findElement(const QString& name)
{
    // Searches one optional band; a band that is not there simply has no match.
    auto inBand = [&](std::optional<BandDef>& b) -> ElementDef* {
        if (!b)
            return nullptr;
        for (ElementDef& e : b->elements)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    };
    // The first match wins, in this order: overlays, page header, title, summary, page footer,
    // then the details. Names are not checked for duplicates on reading, so the order decides
    // between two elements of the same name. The result points into the report's own lists and
    // should not be kept across changes to them.
    for (BandDef& b : overlays)
        for (ElementDef& e : b.elements)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return &e;
    for (auto* b : {&pageHeader, &titleBand, &summary, &pageFooter})
        if (ElementDef* e = inBand(*b))
            return e;
    // Goes depth first: the groups of a detail, then its own header, band and footer, and after
    // those the inner details.
    std::function<ElementDef*(DetailDef&)> walk = [&](DetailDef& d) -> ElementDef* {
        for (GroupDef& g : d.groups) {
            if (ElementDef* e = inBand(g.header))
                return e;
            if (ElementDef* e = inBand(g.footer))
                return e;
        }
        for (auto* b : {&d.header, &d.band, &d.footer})
            if (ElementDef* e = inBand(*b))
                return e;
        for (DetailDef& s : d.details)
            if (ElementDef* e = walk(s))
                return e;
        return nullptr;
    };
    for (DetailDef& d : details)
        if (ElementDef* e = walk(d))
            return e;
    return nullptr;
}

// Adds a new overlay band for the one element, so its page choice does not affect other overlays.
// The element is copied; changes have to go through the returned reference, which should not be
// kept while further overlays are added.
ElementDef& ReportDef::addOverlayElement(const ElementDef& element, PageSelector pages)
{
    BandDef b;
    b.kind = BandDef::Kind::Overlay;
    b.pages = pages;
    b.elements.push_back(element);
    overlays.push_back(std::move(b));
    return overlays.back().elements.back();
}

// Trims the name it is given; the stored names were trimmed on reading. The project keeps
// ownership of the report returned.
ReportDef* ProjectDef::findReport(const QString& name) const
{
    for (const auto& r : reports)
        if (r->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return r.get();
    return nullptr;
}

const DataViewDef* ProjectDef::findDataView(const ReportDef& report, const QString& name) const
{
    // The report's views come first, so a view there hides a project-wide one of the same name.
    // The name is not trimmed here: the reader passes it trimmed already.
    const QString n = name.toUpper();
    for (const DataViewDef& d : report.dataViews)
        if (d.name == n)
            return &d;
    for (const DataViewDef& d : dataViews)
        if (d.name == n)
            return &d;
    return nullptr;
}

} // namespace mv::report
