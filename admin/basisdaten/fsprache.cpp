/*
 * Keeps the languages with code, name, flag and a standard mark in the table editor inherited from
 * TFStammtabelle. Codes are normalised as a row is posted, and pending changes are saved when the
 * form loses activation. The close button is rerouted to Schliessen, which saves, collects the
 * standard marks of the rows and closes the form only if exactly one language is the standard.
 */
#include "admin/basisdaten/fsprache.h"

#include <QHBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "admin/basisdaten/stammregeln.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFSprache::TFSprache(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFSprache"), QStringLiteral("Sprachen"));
    Daten_Setzen(QStringLiteral("SPRACHE"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from sprache s order by s.bezeichnug"));
    Nummer_Setzen(QStringLiteral("SPRACHE_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Sprachen."));
    Spalte(QStringLiteral("STANDARD"), QStringLiteral("Standard"), 8);
    Spalte(QStringLiteral("KENNZEICH"), QStringLiteral("Sprach~Kennzeichen"), 10);
    Spalte(QStringLiteral("BEZEICHNUG"), QStringLiteral("Land / Sprache"), 30);
    Hakenfeld(QStringLiteral("STANDARD"), QStringLiteral("Standard"));
    Feld(QStringLiteral("KENNZEICH"), QStringLiteral("Sprach-Kennzeichen"))->setMaxLength(3);
    Feld(QStringLiteral("BEZEICHNUG"), QStringLiteral("Land / Sprache"));
    Bildfeld(QStringLiteral("FLAGGE"), QStringLiteral("Flagge"));

    // the language code is kept in capitals
    qry_Tabelle->beforePost = [](mv::db::DataSet& d) {
        // Runs before the row is written, so " de " is stored as "DE". A null code stays null
        // instead of becoming an empty string.
        mv::db::Field& k = d.fieldByName(QStringLiteral("KENNZEICH"));
        if (!k.isNull())
            k.setAsString(k.asString().trimmed().toUpper());
    };

    // With the button hidden, this form offers no deletion of languages.
    AdvGlowBtn_Delete->hide();
    btnFlagge = mv::vcl::button(this, QStringLiteral("btnFlagge"), QStringLiteral("Flagge laden"));
    Knopfleiste()->insertWidget(0, btnFlagge);
    connect(btnFlagge, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Flagge_Waehlen(); }); });
    grdTabelle->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Flagge_Waehlen(); }); };
    // Removes the base class's connection from the close button to this form; otherwise it would
    // still run beside Schliessen and its check. It has to come before the connect below, since it
    // would remove that connection too.
    disconnect(AdvGlowBtn_Close, nullptr, this, nullptr);
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Schliessen(); }); });
}

void TFSprache::Neu_Vorbelegen(mv::db::DataSet& Zeile)
{
    // A new language starts as not standard, so adding one does not create a second standard
    // language.
    Zeile.fieldByName(QStringLiteral("STANDARD")).setAsString(QStringLiteral("N"));
}

void TFSprache::doDeactivate()
{
    // The result is not used: the base class's deactivation follows even if saving failed.
    Speichern();
    TFStammtabelle::doDeactivate();
}

void TFSprache::Flagge_Waehlen()
{
    const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Flagge laden"), Programm_Verzeichnis,
                                                       QStringLiteral("Bitmaps (*.bmp)"));
    if (!datei.isEmpty())
        _Flagge_Laden(datei);
}

bool TFSprache::_Flagge_Laden(const QString& Datei)
{
    return Bild_Laden(Datei, Routine(QStringLiteral("btnFlaggeClick()")),
                      QStringLiteral("Problem beim Laden der Flagge."));
}

bool TFSprache::Schliessen()
{
    // Saving comes first so that the marks read below include the edit in progress; if it fails
    // the form stays open.
    if (!Speichern())
        return false;
    QStringList standard;
    if (qry_Tabelle->active()) {
        // The loop moves the cursor through the whole table. The bookmark brings the user back to
        // the same row, which matters when the check below keeps the form open.
        const auto stelle = qry_Tabelle->bookmark();
        for (qry_Tabelle->first(); !qry_Tabelle->eof(); qry_Tabelle->next())
            standard << qry_Tabelle->fieldByName(QStringLiteral("STANDARD")).asString();
        if (qry_Tabelle->bookmarkValid(stelle))
            qry_Tabelle->gotoBookmark(stelle);
    }
    // The list holds one entry per row, in table order, and is empty if the query is not open.
    if (!_Genau_Eine_Standardsprache(standard)) {
        mv::vcl::messageDlg(Meldung_Standardsprache, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return close();
}
