// Filing into the archive inbox: documents with index texts, the print
// dialog's archive channel, and the clipboard's reorganisation orders.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/globals.h"
#include "core/services/archiveingang.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/shell/dateiname.h"
#include "platform/win/files.h"

namespace {

// the entries of a text separated by ";", "," or line breaks, each trimmed
QStringList eintraege(const QString& text)
{
    // All separators become line feeds, so one split is enough. Empty entries stay in the list:
    // "a;;b" gives three, which keeps names and values that are paired by position in step.
    QString t = text;
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    t.replace(QLatin1Char(','), QLatin1Char('\n'));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList z = t.split(QLatin1Char('\n'));
    // Splitting an empty text would give one empty entry, so the list is emptied for it.
    if (text.isEmpty())
        z.clear();
    for (QString& s : z)
        s = s.trimmed();
    return z;
}

// one comma text entry: quoted when it holds a blank, a control character, a quote or a comma
QString kommaEintrag(const QString& e)
{
    // An empty entry is quoted as well, so it stays visible between two commas. An entry a"b
    // becomes "a""b".
    bool quoten = e.isEmpty();
    for (const QChar c : e)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(','))
            quoten = true;
    if (!quoten)
        return e;
    QString q = e;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

TErgebnis<> TDM_DMS::_Dokument_Archivieren_Mit_Index(const QString& Quelle, const QString& Ticket, int KlassenNr,
                                              int GruppenNr, int VorgangId, const QString& DuplikatSchluessel,
                                              const QString& KeyWords, const QString& Bezeichner, const QString& Werte,
                                              bool QuelleLoeschen)
{
    // Collects the settings of this module and the index texts in one object and lets that object
    // do the filing.
    TDMSIndexDaten x(this);
    x.IniDatei = IniDatei;
    x.Warten = Warten;
    x.NeueNummer = NeueNummer;
    x.Erstellt_Von_Name = Anmeldename;
    // A negative class number means that none was given, and class 1 is used.
    x.Dokument_Typ_Nr = KlassenNr < 0 ? 1 : KlassenNr;
    x.Dokument_Nr_Duplikat_Check = DuplikatSchluessel;
    x.Gruppe_Nr = GruppenNr;
    x.Vorgang_ID = VorgangId;
    x.Zeitwert = QDateTime::currentDateTime();
    x.DoCopyFile = true;
    x.Dokumenten_Name = Quelle;
    x.DocName = QFileInfo(mv::win::localPath(Quelle)).fileName();
    x.AutoArchivierung = false;
    // Key words need no position, so empty entries are simply skipped.
    for (const QString& w : eintraege(KeyWords))
        if (!w.isEmpty())
            x._KeyWord_Hinzufuegen(w);
    const QStringList b = eintraege(Bezeichner), w = eintraege(Werte);
    // Names and values are paired by position, up to the shorter list. "Kunde;Jahr" with ";2020"
    // gives only Jahr = 2020, because the pair with the empty value is left out.
    for (qsizetype i = 0; i < b.size() && i < w.size(); ++i)
        if (!b[i].isEmpty() && !w[i].isEmpty())
            x._IndexGruppe_Hinzufuegen(b[i], w[i]);
    const TErgebnis<> r = x._Dokument_Archivieren(Quelle, Ticket);
    // The source is deleted only after a successful filing, so a failed one does not lose the
    // document.
    if (r && QuelleLoeschen)
        QFile::remove(mv::win::localPath(Quelle));
    return r;
}

// Prepares a print output for the archive: finds the class, draws a number, composes ticket and
// file name, and sets the marker. False means that there is no class for Kuerzel or no inbox
// folder.
TErgebnis<bool> TDM_DMS::_RPD_BeforeDokToDMS_Nummer(const QString& Kuerzel, const QString& DokumentText,
                                                    QString& Verzeichnis, QString& Ticket, QString& Dateiname,
                                                    int& KlassenNr, bool NummerAnhaengen)
{
    int klasse = -1;
    QString vorgabe;
    const TErgebnis<bool> gefunden = _Get_Dok_Klasse_Nr_DateiNameVorgabe(Kuerzel, klasse, vorgabe);
    // Left before KlassenNr is written, so the caller's starting value survives. _Vor_Ablage uses
    // this to tell a missing class from a missing folder.
    if (!gefunden || !*gefunden)
        return gefunden;
    const QString text = dateinameBereinigt(DokumentText, QStringLiteral("_"));
    KlassenNr = klasse;
    Verzeichnis = mv::win::localPath(InboxFolder.trimmed());
    if (Verzeichnis.trimmed().isEmpty())
        return false;
    // The number is drawn only after the other checks, so a print without class or folder does not
    // use one up.
    const TErgebnis<int> nr = neueNummer();
    if (!nr)
        return nr;
    const int n = *nr;
    // Number 17 gives the ticket {MV_17}. The file name is the class's template, an underscore and
    // the document text, with _17 added when NummerAnhaengen is set.
    Ticket = QStringLiteral("{MV_") + QString::number(n) + QLatin1Char('}');
    Dateiname = dateinameBereinigt(vorgabe, QStringLiteral("_")) + QLatin1Char('_') + text;
    if (NummerAnhaengen)
        Dateiname += QLatin1Char('_') + QString::number(n);
    // the whole name, also with dots in the document text: the after-handler removes exactly this marker
    archiveingang::markerAnlegen(Verzeichnis + QLatin1Char('/') + Ticket + Dateiname + QStringLiteral(".prv_dms"));
    return true;
}

TErgebnis<bool> TDM_DMS::_RPD_BeforeDokToDMS(const QString& Kuerzel, const QString& DokumentText,
                                             QString& Verzeichnis, QString& Ticket, QString& Dateiname,
                                             int& KlassenNr)
{
    return _RPD_BeforeDokToDMS_Nummer(Kuerzel, DokumentText, Verzeichnis, Ticket, Dateiname, KlassenNr, false);
}

// The counterpart to the preparation: files the finished output and removes its marker on each way
// out. A missing file is not filed, and the result is then a success.
TErgebnis<> TDM_DMS::_RPD_AfterDokToDMS(const QString& Ticket, const QString& Datei, int KlassenNr,
                                        const QString& DuplikatSchluessel, int VorgangId, int GruppenNr,
                                        const QString& KeyWords, const QString& Bezeichner, const QString& Werte)
{
    Q_UNUSED(VorgangId);
    const QString pfad = mv::win::localPath(Datei);
    TErgebnis<> r;
    try {
        // The last argument keeps the source, so the printed file is not deleted here.
        if (QFileInfo::exists(pfad))
            r = _Dokument_Archivieren_Mit_Index(pfad, Ticket, KlassenNr, GruppenNr, -1, DuplikatSchluessel,
                                                KeyWords, Bezeichner, Werte, false);
    } catch (...) {
        // The marker must also go when the filing throws; the exception is then passed on
        // unchanged.
        archiveingang::markerEntfernen(archiveingang::markerDatei(pfad));
        throw;
    }
    archiveingang::markerEntfernen(archiveingang::markerDatei(pfad));
    // a filing that had nothing to copy (the print dialog wrote the file
    // into the inbox itself) is done as well
    return r.art() == TErgebnisBasis::Abgebrochen ? TErgebnis<>() : r;
}

TErgebnis<bool> TDM_DMS::_Vor_Ablage(TDruckArchivAuftrag& Auftrag)
{
    // ensure the settings of the last connect are there
    if (InboxFolder.trimmed().isEmpty())
        _DMS_Einstellungen_Lesen();
    // Set to -1 beforehand, so that a class number that is still negative afterwards shows that no
    // class was found.
    Auftrag.DokKlasseNr = -1;
    const TErgebnis<bool> vorbereitet =
        _RPD_BeforeDokToDMS_Nummer(Auftrag.Dokumentklasse, Auftrag.DokumentSchluessel, Auftrag.Verzeichnis,
                                   Auftrag.Ticket, Auftrag.Dateiname, Auftrag.DokKlasseNr, Auftrag.NummerAnhaengen);
    // Errors and true go straight back to the print dialog; only false needs the distinction
    // below. With a class but no inbox folder it stays a plain false.
    if (!vorbereitet || *vorbereitet)
        return vorbereitet;
    // the user asked for the copy: a report without an archive class is told, not passed over
    if (Auftrag.DokKlasseNr < 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Für den Report ist keine DMS-Dokumentenklasse \"")
                                      + Auftrag.Dokumentklasse
                                      + QStringLiteral("\" vorhanden.\r\nDie Kopie der Ausgabe wurde nicht im DMS "
                                                       "abgelegt."));
    return false;
}

// Called after the output: with a file the filing follows, without one only the marker from
// _Vor_Ablage is taken away.
TErgebnis<> TDM_DMS::_Nach_Ablage(const TDruckArchivAuftrag& Auftrag, const QString& Pfad, bool Vorhanden)
{
    if (Vorhanden)
        return _RPD_AfterDokToDMS(Auftrag.Ticket, Pfad, Auftrag.DokKlasseNr, Auftrag.DokumentSchluessel, -1, 0,
                                  QString(), QString(), QString());
    archiveingang::markerEntfernen(archiveingang::markerDatei(mv::win::localPath(Pfad)));
    return {};
}

void TDM_DMS::_Ablage_Beenden(const TDruckArchivAuftrag& Auftrag, const QString& Pfad)
{
    Q_UNUSED(Auftrag);
    // Removes the marker when the job ends without a filing, since _Vor_Ablage has already set it.
    archiveingang::markerEntfernen(archiveingang::markerDatei(mv::win::localPath(Pfad)));
}

TErgebnis<> TDM_DMS::_Zwischenablage_Pruefen(int ZielGruppe, bool ZielMerken)
{
    if (!ZwischenablageGueltig)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Zwischenablage ist ungültig."));
    // Tests the joined text, so a clipboard that holds only blank entries counts as empty too.
    if (Zwischenablage.join(QStringLiteral("\r\n")).trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Zwischenablage ist leer."));
    if (ZielGruppe < 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Ziel-Dokumentenablage \"DMS-Gruppe-Nr.: ")
                                      + QString::number(ZielGruppe) + QStringLiteral("\" ist ungültig."));
    // The target is stored only after all checks have passed, so a refused call leaves the earlier
    // one. _Reorg_Text writes this value into the order.
    if (ZielMerken)
        ZwischenablageZiel = ZielGruppe;
    return {};
}

QString TDM_DMS::_Reorg_Text() const
{
    static const char* const modi[] = {"CB_NONE", "CB_COPY", "CB_MOVE", "CB_DELETE", "CB_UNDELETE"};
    // The mode is an index into modi. Values outside 1 to 4 fall back to CB_NONE, so the table is
    // never read past its end.
    const QString modus = QLatin1String(ZwischenablageModus >= 1 && ZwischenablageModus <= 4 ? modi[ZwischenablageModus]
                                                                                             : modi[0]);
    QStringList liste;
    for (const QString& e : Zwischenablage)
        liste << kommaEintrag(e);
    QString user = Anmeldename.trimmed();
    // Line breaks are taken out because each setting fills exactly one line; a break in the name
    // would start a new line in the order.
    user.remove(QLatin1Char('\r'));
    user.remove(QLatin1Char('\n'));
    const QStringList z{QStringLiteral("§#$_REORG_FILES"),
                        QString(),
                        QStringLiteral("[CLIPBOARD]"),
                        QStringLiteral("MODUS=") + modus,
                        QString(),
                        QStringLiteral("[USER]"),
                        QStringLiteral("USER_NAME=") + user,
                        QString(),
                        QStringLiteral("[ZIEL_DMS_GRUPPE_NR]"),
                        QStringLiteral("ZIEL_DMS_GRUPPE_NR=") + QString::number(ZwischenablageZiel),
                        QString(),
                        QStringLiteral("[QUELL_DOKUMENTEN_NR]"),
                        QStringLiteral("QUELL_DOKUMENTEN_NR_LISTE=") + liste.join(QLatin1Char(','))};
    // Every line, the last one included, ends with CR LF.
    QString text;
    for (const QString& l : z)
        text += l + QStringLiteral("\r\n");
    return text;
}

// Writes a numbered order file into the inbox and returns its path. The reorganisation and the
// reindexing both go through here and differ only in name and text.
TErgebnis<QString> TDM_DMS::eingangsauftrag(const QString& Name, const QString& Text)
{
    // The settings are read once more when the folder is empty, as it may not have been loaded
    // yet.
    if (InboxFolder.trimmed().isEmpty())
        _DMS_Einstellungen_Lesen();
    const QString ordner = mv::win::localPath(InboxFolder.trimmed());
    if (ordner.trimmed().isEmpty() || !QFileInfo(ordner).isDir())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht "
                                                     "angegeben. Dokumente können nicht archviert werden."));
    const TErgebnis<int> nr = neueNummer();
    if (!nr)
        return nr;
    const int n = *nr;
    // With number 12 the reorganisation order is called {MV_12}ReOrgFileName.org_dms; the number
    // keeps orders of the same name apart.
    const QString datei = QDir(ordner).filePath(QStringLiteral("{MV_") + QString::number(n) + QLatin1Char('}') + Name);
    const QString marker = archiveingang::markerDatei(datei);
    // The marker stands before the file exists and goes only after the writing has ended, with or
    // without success, so it covers the whole time in which the file is incomplete.
    archiveingang::markerAnlegen(marker);
    QString fehler;
    const bool ok = archiveingang::indexSchreiben(datei, Text, &fehler);
    archiveingang::markerEntfernen(marker);
    if (!ok) {
        // A partly written file is removed, so no broken order stays in the inbox.
        QFile::remove(datei);
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei ") + datei
                                      + QStringLiteral(" konnte nicht geschrieben werden:\r\n\r\n") + fehler);
    }
    return datei;
}

TErgebnis<QString> TDM_DMS::_Reorg_Datei_Schreiben()
{
    const TErgebnis<QString> datei = eingangsauftrag(QStringLiteral("ReOrgFileName.org_dms"), _Reorg_Text());
    // The clipboard is emptied only when the order was written; after a failure its entries are
    // still there for another try.
    if (datei)
        _Zwischenablage_Leeren();
    return datei;
}

TErgebnis<QString> TDM_DMS::_ReIndex_Datei_Schreiben(const TDMSIndexDaten& Daten)
{
    return eingangsauftrag(QStringLiteral("ReIndexFileName.idx_dms"), Daten._Index_Text(true, false));
}

namespace {

// the filing page's file-name set (apostrophe, * / : < > ? \ |) becomes blanks
QString dateinameOhneSonderzeichen(const QString& name)
{
    static const QString verboten = QStringLiteral("'*/:<>?\\|");
    QString out = name;
    for (QChar& c : out)
        if (verboten.contains(c))
            c = QLatin1Char(' ');
    return out;
}

} // namespace

QString TDM_DMS::_Archiv_Dateiname(const QString& Original, const QString& Neu)
{
    // A blank new name means that the original one is kept.
    QString name = Neu.trimmed().isEmpty() ? Original : Neu;
    const QString alt = QFileInfo(Original).suffix().trimmed().toUpper();
    // The original's extension is added unless the name already ends in it, whatever the case.
    // From "Plan.pdf", "Plan v1.2" becomes "Plan v1.2.pdf", because its own suffix is "2";
    // "Plan.PDF" stays. An original without extension adds nothing.
    if (QFileInfo(name).suffix().trimmed().toUpper() != alt && !alt.isEmpty())
        name += QLatin1Char('.') + QFileInfo(Original).suffix();
    return dateinameOhneSonderzeichen(name);
}

QString TDM_DMS::_Stream_Dateiname(const QString& Name, int Index)
{
    // a stream's name is the sender's: nothing of a folder is taken over
    QString name = Name;
    // Both kinds of slash are made equal first, so the last section is the bare name:
    // "C:\tmp\a.pdf" gives "a.pdf".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    // A name ending in a slash leaves nothing, and the dot names mean folders. The index then
    // provides a name, such as 3.dat.
    if (name.trimmed().isEmpty() || name.trimmed() == QLatin1String(".") || name.trimmed() == QLatin1String(".."))
        name = QString::number(Index) + QStringLiteral(".dat");
    name = dateinameOhneSonderzeichen(name).trimmed();
    const QFileInfo f(name);
    const QString endung = f.suffix();
    // The extension and its dot are cut off first, so that the limit of 50 characters shortens
    // only the base name and the file type survives.
    QString basis = endung.isEmpty() ? name : name.left(name.size() - endung.size() - 1);
    basis = basis.left(50).trimmed();
    // A name such as ".pdf" has an extension but no base; with index 3 it becomes "3.pdf".
    if (basis.isEmpty())
        basis = QString::number(Index);
    return endung.isEmpty() ? basis : basis + QLatin1Char('.') + endung;
}

// Files a document under another name by way of a renamed temporary copy; the source stays as it
// is.
TErgebnis<> TDM_DMS::_Datei_Archivieren_Als(const QString& Quelle, const QString& Name, TDMSIndexDaten& Daten)
{
    if (!QFileInfo(Quelle).isFile())
        return TErgebnis<>::Abgebrochen();
    const QString name = _Archiv_Dateiname(QFileInfo(Quelle).fileName(), Name);
    // The folder and the copy in it are deleted when tmp leaves scope, so tmp has to live until
    // the filing has returned.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return TErgebnis<>::Abgebrochen();
    // The name has already lost its slashes and other special characters, so the copy lies
    // directly in the temporary folder.
    const QString kopie = tmp.filePath(name);
    if (!QFile::copy(Quelle, kopie))
        return TErgebnis<>::Abgebrochen();
    // The caller has filled the index data; only the module's settings and the final name are set
    // here. The empty ticket says that none was prepared beforehand.
    Daten.IniDatei = IniDatei;
    Daten.Warten = Warten;
    Daten.NeueNummer = NeueNummer;
    Daten.DocName = name;
    return Daten._Dokument_Archivieren(kopie, QString());
}
