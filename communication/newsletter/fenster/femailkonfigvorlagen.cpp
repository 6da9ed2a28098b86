/*
 * Grid windows for maintaining reusable mail templates, one for message texts and one for folder
 * paths. The base class reads, inserts, updates and deletes through a single transaction, and its
 * kind value selects which sort of template is meant. Subclasses supply what differs: how a new
 * value comes about and, for texts, the conversion between stored RTF and the plain text in the
 * grid. Edited cells go back through Zeile_Schreiben, while a new template is written directly and
 * the grid is then read again.
 */
#include "communication/newsletter/fenster/femailkonfigvorlagen.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextDocument>

#include "components/grid/dbgrid.h"
#include "core/forms/knopfzeile.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/services/dateihilfen.h"
#include "core/services/rtfhilfen.h"
#include "platform/db/dataset.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFEMailKonfigVorlagen::TFEMailKonfigVorlagen(QWidget* owner, TVorlagenArt Art, const QString& Klasse,
                                             const QString& Titel, const QString& Text, const QString& Spaltentitel)
    : TFListenfenster(owner), m_art(Art)
{
    Liste_Einrichten(Klasse, Titel, Text);
    // The class name becomes the object name, which later prefixes the error contexts, for example
    // "TFEMailKonfigVorlagetexte._Vorlagen_Ermitteln()".
    setObjectName(Klasse);
    setFormStyle(mv::vcl::FormStyle::Normal);
    ta_Vorlagen = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Vorlagen"));
    grd_Liste->setObjectName(QStringLiteral("grd_Vorlagen"));
    // A failed read yields nullopt after the message is shown, so it stays distinct from an empty
    // list, which means there are no templates. The subclass's anzeige is reached only once the
    // base constructor has finished, so this reader must not run inside it.
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> {
        const TErgebnis<QList<TVorlage>> r = _Vorlagen_Lesen(ta_Vorlagen, m_art);
        if (!_Ergebnis_Zeigen(r, objectName() + QStringLiteral("._Vorlagen_Ermitteln()")))
            return std::nullopt;
        QList<QVariantMap> zeilen;
        for (const TVorlage& v : *r)
            zeilen << QVariantMap{{QStringLiteral("NUMMER"), v.Nummer}, {QStringLiteral("WERT"), anzeige(v.Wert)}};
        return zeilen;
    });
    Schluessel_Setzen(m_art == TVorlagenArt::Texte ? QStringLiteral("EMAIL_VORLAGEN") : QStringLiteral("EMAIL_VORLAGEORDNER"),
                      QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("WERT"), Spaltentitel, 80);
    Zeilen_Bearbeiten({QStringLiteral("WERT")}, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    btn_Speichern = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    // Inserting at the delete button's own index puts the save button directly before it.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen), btn_Speichern);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
}

void TFEMailKonfigVorlagen::Zeile_Neu()
{
    QString wert;
    // Pending edits are saved first because the grid is reloaded below. If saving fails, the short
    // circuit also keeps neuerWert from running, so no folder dialog opens.
    if (!Speichern() || !neuerWert(wert))
        return;
    const TErgebnis<int> r = _Vorlage_Neu(ta_Vorlagen, m_art, wert);
    if (!_Ergebnis_Zeigen(r, objectName() + QStringLiteral(".btn_NeuClick()")))
        return;
    Aktualisieren();
    // The insert returned the new template's number; it can be located only after the reload has
    // brought its row into the grid.
    grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(*r));
}

// Deleting needs just the number. Every other kind of change is saved under the row's number, with
// the cell text first turned back into its stored form by gespeichert.
TErgebnis<> TFEMailKonfigVorlagen::Zeile_Schreiben(const TZeile& Zeile, TAenderung::Art Art)
{
    const int nr = Zeile.value(QStringLiteral("NUMMER")).toInt();
    if (Art == TAenderung::Geloescht)
        return _Vorlage_Loeschen(ta_Vorlagen, m_art, nr);
    return _Vorlage_Speichern(ta_Vorlagen, m_art, {nr, gespeichert(Zeile.value(QStringLiteral("WERT")).toString())});
}

// The argument is ignored: the dataset's current record is what gets deleted.
void TFEMailKonfigVorlagen::Satz_Loeschen(const QString&)
{
    // at once, without a question
    mv::vcl::guarded([this] { Daten()->deleteRecord(); });
}

// --- template texts ----------------------------------------------------------------------------

TFEMailKonfigVorlagetexte::TFEMailKonfigVorlagetexte(QWidget* owner)
    : TFEMailKonfigVorlagen(owner, TVorlagenArt::Texte, QStringLiteral("TFEMailKonfigVorlagetexte"),
                            QStringLiteral("E-Mail: Vorlagenkonfiguration (Vorlagetexte)"),
                            QStringLiteral("E-Mail-Texte werden im E-Mail-Assistenten verwendet. Häufig wieder benötigte "
                                           "E-Mail-Texte können Sie hier als sogenannte Vorlagen einpflegen."),
                            QStringLiteral("Vorlagetext"))
{
}

// Asks nothing and always succeeds, so a new row appears at once with placeholder text to
// overwrite. The value is already RTF because anzeige expects the stored form.
bool TFEMailKonfigVorlagetexte::neuerWert(QString& Wert)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("Neuer Vorlagetext"));
    Wert = mv::richtext::toRtf(&d);
    return true;
}

QString TFEMailKonfigVorlagetexte::anzeige(const QString& Wert) const
{
    return _RTF_Klartext(Wert);
}

// Builds fresh RTF from the plain cell text, so the result carries only the text and its line
// breaks, no character formatting.
QString TFEMailKonfigVorlagetexte::gespeichert(const QString& Text) const
{
    QTextDocument d;
    d.setPlainText(Text);
    return mv::richtext::toRtf(&d);
}

// --- template folders ---------------------------------------------------------------------------

TFEMailKonfigVorlageordner::TFEMailKonfigVorlageordner(QWidget* owner)
    : TFEMailKonfigVorlagen(owner, TVorlagenArt::Ordner, QStringLiteral("TFEMailKonfigVorlageordner"),
                            QStringLiteral("E-Mail: Vorlagenkonfiguration (Vorlageordner)"),
                            QStringLiteral("Vorlageordner sind Verzeichnisse / Ordner, in denen Vorlagedokumente "
                                           "hinterlegt sind und im E-Mail-Assistenten als Anlage Ihrer E-Mails / "
                                           "Newsletter zugeordnet werden können. Hinterlegen Sie hier Ihre "
                                           "Verzeichnispfade zu den Vorlagedokumenten."),
                            QStringLiteral("Pfad Vorlagedokumente (Ordner)")),
      Startordner(QCoreApplication::applicationDirPath())
{
}

// Cancelling the dialog returns false and leaves both Wert and Startordner untouched, so Zeile_Neu
// inserts nothing. A confirmed folder becomes the starting point for the next selection in this
// window; the first one starts in the program's directory.
bool TFEMailKonfigVorlageordner::neuerWert(QString& Wert)
{
    QString ordner = Startordner;
    if (!_Verzeichnis_Auswaehlen(QStringLiteral("Auswahl Vorlageordner"), QString(), ordner, false, false, true))
        return false;
    Startordner = ordner;
    Wert = ordner;
    return true;
}
