// An EDIFACT interchange read into its JSON form.
#include "interfaces/edidienst/edifactjson.h"

#include <stdexcept>

namespace edidienst {

// Turns EDIFACT text into one tree of named nodes per message, writes such a tree as JSON and
// looks up values in it by path. The text is split at segment, element and component marks in
// turn; release characters stay in through these splits and go only when a value or qualifier is
// stored, so an escaped mark does not split at a lower level. The reader keeps a current target,
// the message or its newest line, that takes the next segment. JSON writer and path lookup only
// read the finished tree.
TEdiKnoten* TEdiKnoten::kind(const QString& name)
{
    for (TEdiKnoten& k : Kinder)
        if (k.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// The cast only reuses the search above, which changes nothing; the caller gets the node back as
// const.
const TEdiKnoten* TEdiKnoten::kind(const QString& name) const
{
    return const_cast<TEdiKnoten*>(this)->kind(name);
}

namespace {

struct TTrenner {
    QChar Komponente = u':', Element = u'+', Dezimal = u'.', Freigabe = u'?', Segment = u'\'';
};

// splits at the separator, a part's released characters kept as characters
QStringList teilen(const QString& s, QChar trenner, QChar freigabe)
{
    // The result has one part more than there are unreleased separators, so even an empty text
    // yields one empty part and callers may take first() unchecked.
    QStringList teile;
    QString t;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The released character is copied together with its mark and not compared with the
        // separator: "A?+B+C" split at "+" gives "A?+B" and "C". A release character at the very
        // end has nothing to release and stays as text.
        if (s[i] == freigabe && i + 1 < s.size()) {
            t += freigabe;
            t += s[++i];
        } else if (s[i] == trenner) {
            teile << t;
            t.clear();
        } else {
            t += s[i];
        }
    }
    teile << t;
    return teile;
}

QString freigeben(const QString& s, QChar freigabe)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == freigabe && i + 1 < s.size())
            ++i;
        r += s[i];
    }
    return r;
}

void anhaengen(TEdiKnoten& eltern, TEdiKnoten k)
{
    // The suffix is put on the first name each time, giving NAD_BY, NAD_BY_2, NAD_BY_3 and not
    // NAD_BY_2_3. Names must differ within a level because the lookup returns the first match.
    const QString basis = k.Name;
    for (int n = 2; eltern.kind(k.Name); ++n)
        k.Name = basis + QLatin1Char('_') + QString::number(n);
    eltern.Kinder << std::move(k);
}

// a segment's elements (after its tag) as a member named by the tag
TEdiKnoten segment(const QStringList& elemente, const TTrenner& tr)
{
    static const QStringList mitQualifier{QStringLiteral("DTM"), QStringLiteral("NAD"), QStringLiteral("QTY"),
                                          QStringLiteral("RFF"), QStringLiteral("PRI"), QStringLiteral("FTX"),
                                          QStringLiteral("MOA"), QStringLiteral("PIA"), QStringLiteral("IMD"),
                                          QStringLiteral("LOC"), QStringLiteral("ALI"), QStringLiteral("TAX"),
                                          QStringLiteral("CTA")};
    TEdiKnoten k;
    k.Objekt = true;
    const QString tag = elemente.value(0).trimmed().toUpper();
    k.Name = tag;
    for (qsizetype e = 1; e < elemente.size(); ++e) {
        QStringList komp = teilen(elemente[e], tr.Komponente, tr.Freigabe);
        // Trailing empty components go before the form is chosen: "A::" becomes a single value and
        // "::" no member at all. The others keep their position as name, so "BGM+220++9" has the
        // members "1" and "3".
        while (!komp.isEmpty() && komp.last().isEmpty())
            komp.removeLast();
        if (komp.isEmpty())
            continue;
        TEdiKnoten el;
        el.Name = QString::number(e);
        if (komp.size() == 1) {
            el.Wert = freigeben(komp.first(), tr.Freigabe);
        } else {
            // "DTM+137:20240115:102" puts 137, 20240115 and 102 below element "1", so the date is
            // read at "/DTM_137/1/2". An empty component in the middle is left out without
            // renumbering those after it.
            el.Objekt = true;
            for (qsizetype c = 0; c < komp.size(); ++c)
                if (!komp[c].isEmpty())
                    el.Kinder << TEdiKnoten{QString::number(c + 1), freigeben(komp[c], tr.Freigabe), {}, false};
        }
        k.Kinder << std::move(el);
    }
    // The qualifier is the first component of the first element. When it is empty the member keeps
    // the bare tag.
    if (mitQualifier.contains(tag) && elemente.size() > 1) {
        const QString q = freigeben(teilen(elemente[1], tr.Komponente, tr.Freigabe).first(), tr.Freigabe).trimmed();
        if (!q.isEmpty())
            k.Name += QLatin1Char('_') + q;
    }
    return k;
}

QString jsonZeichen(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\')
            r += QLatin1Char('\\') + c;
        else if (c.unicode() < 32)
            r += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

void jsonSchreiben(const TEdiKnoten& k, int tiefe, QString& out)
{
    out += QLatin1Char('{');
    for (qsizetype i = 0; i < k.Kinder.size(); ++i) {
        const TEdiKnoten& c = k.Kinder[i];
        // The comma is written before each member but the first, so none trails after the last
        // one; an object without members comes out as "{}".
        out += (i ? QStringLiteral(",\n") : QStringLiteral("\n")) + QString(2 * (tiefe + 1), QLatin1Char(' '));
        out += QLatin1Char('"') + jsonZeichen(c.Name) + QStringLiteral("\": ");
        if (c.Objekt)
            jsonSchreiben(c, tiefe + 1, out);
        else
            out += QLatin1Char('"') + jsonZeichen(c.Wert) + QLatin1Char('"');
    }
    if (!k.Kinder.isEmpty())
        out += QLatin1Char('\n') + QString(2 * tiefe, QLatin1Char(' '));
    out += QLatin1Char('}');
}

} // namespace

QList<TEdiNachricht> edifactLesen(const QString& Text)
{
    TTrenner tr;
    QString rest = Text;
    // A byte order mark or blank line would otherwise hide the UNA, which is looked for only at
    // the very start.
    while (!rest.isEmpty() && (rest[0] == u'\r' || rest[0] == u'\n' || rest[0] == u' ' || rest[0] == QChar(0xFEFF)))
        rest.remove(0, 1);
    // the head every message's own text begins with
    QString kopf;
    if (rest.startsWith(QLatin1String("UNA"))) {
        // The advice has a fixed length of nine characters and is read by position, before any
        // splitting, since it defines the marks to split with. Without it the defaults of TTrenner
        // hold.
        if (rest.size() < 9)
            throw std::runtime_error("UNA unvollständig");
        tr.Komponente = rest[3];
        tr.Element = rest[4];
        tr.Dezimal = rest[5];
        tr.Freigabe = rest[6];
        tr.Segment = rest[8];
        kopf = rest.left(9);
        rest = rest.mid(9);
    }
    TEdiKnoten unb;
    QList<TEdiNachricht> nachrichten;
    // Set only between UNH and UNT. This pointer and the next one reach into lists that grow, so
    // each is set anew right after an append that could move what it points to.
    TEdiNachricht* n = nullptr;
    TEdiKnoten* ziel = nullptr;  // the member the next segment goes into
    for (QString s : teilen(rest, tr.Segment, tr.Freigabe)) {
        // the segment as it stands in the file, its line break included
        const QString roh = s + tr.Segment;
        while (!s.isEmpty() && (s[0] == u'\r' || s[0] == u'\n'))
            s.remove(0, 1);
        if (s.trimmed().isEmpty())
            continue;
        const QStringList el = teilen(s, tr.Element, tr.Freigabe);
        const QString tag = el.first().trimmed().toUpper();
        if (n && tag != QLatin1String("UNH") && tag != QLatin1String("UNB") && tag != QLatin1String("UNZ"))
            n->Text += roh;
        if (tag == QLatin1String("UNB")) {
            // Kept for the messages that follow: each gets a copy as its first member, so rules
            // can test the sender in every message's own tree.
            unb = segment(el, tr);
            kopf += roh;
        } else if (tag == QLatin1String("UNH")) {
            nachrichten << TEdiNachricht();
            n = &nachrichten.last();
            n->Baum.Objekt = true;
            n->Dezimal = tr.Dezimal;
            n->Text = kopf + roh;
            if (!unb.Name.isEmpty())
                n->Baum.Kinder << unb;
            TEdiKnoten k = segment(el, tr);
            // "UNH+1+ORDERS:D:96A:UN" gives "ORDERS", the first component of element 2; an element
            // with a single component is taken whole.
            if (const TEdiKnoten* typ = k.kind(QStringLiteral("2")))
                n->Typ = typ->Objekt ? (typ->Kinder.isEmpty() ? QString() : typ->Kinder.first().Wert) : typ->Wert;
            n->Baum.Kinder << std::move(k);
            ziel = &n->Baum;
        } else if (tag == QLatin1String("UNZ")) {
            n = nullptr;
        } else if (!n) {
            // A stray segment before a UNH or after a UNT fails the whole interchange, including
            // the messages already read.
            throw std::runtime_error(("Segment außerhalb einer Nachricht: " + tag).toStdString());
        } else if (tag == QLatin1String("LIN")) {
            TEdiKnoten* pos = n->Baum.kind(QStringLiteral("Positionen"));
            if (!pos) {
                n->Baum.Kinder << TEdiKnoten{QStringLiteral("Positionen"), QString(), {}, true};
                pos = &n->Baum.Kinder.last();
            }
            // Lines are named by a running count and not by the number in the LIN segment: LIN+10
            // and LIN+20 become "1" and "2". Callers can therefore run from 1 to Positionen.
            pos->Kinder << TEdiKnoten{QString::number(++n->Positionen), QString(), {}, true};
            ziel = &pos->Kinder.last();
            anhaengen(*ziel, segment(el, tr));
        } else {
            // Sends the summary back to the message level; without it the totals after UNS would
            // land in the last line.
            if (tag == QLatin1String("UNS") || tag == QLatin1String("UNT"))
                ziel = &n->Baum;
            anhaengen(*ziel, segment(el, tr));
            if (tag == QLatin1String("UNT"))
                n = nullptr;
        }
    }
    if (nachrichten.isEmpty())
        throw std::runtime_error("keine EDIFACT-Nachricht (UNH) in der Datei");
    return nachrichten;
}

QString jsonText(const TEdiKnoten& Baum)
{
    QString out;
    jsonSchreiben(Baum, 0, out);
    return out + QLatin1Char('\n');
}

QString jsonWert(const TEdiKnoten& Baum, const QString& Pfad, int Position)
{
    QStringList teile = Pfad.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // With Position 3 the path "/Positionen/1/LIN/1" reads "/Positionen/3/LIN/1"; with 0 the
    // path's own line number stands. Paths into the message head are not changed and give the same
    // value for each line.
    if (Position > 0 && teile.size() > 1 && teile.first().compare(QLatin1String("Positionen"), Qt::CaseInsensitive) == 0)
        teile[1] = QString::number(Position);
    const TEdiKnoten* k = &Baum;
    for (const QString& t : teile) {
        k = k->kind(t);
        if (!k)
            return QString();
    }
    // A path that ends on an object, or is empty, gives a null string just like a missing member.
    return k->Objekt || teile.isEmpty() ? QString() : k->Wert;
}

} // namespace edidienst
