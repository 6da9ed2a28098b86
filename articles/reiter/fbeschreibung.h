#pragma once
// TFArtikel_Beschreibung (page "Beschreibung"): the article's long
// description ARTBESCHR (bound to the host's article dataset, saved with
// the article) and, per language, the foreign-language description and
// long description (ARTIKEL_BEZEICHNUNG), saved when either editor is left,
// before another language or article is shown and by _Speichern.
#include <QHash>

#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QComboBox;
class QLabel;
class QPushButton;
class TArtikelFremdtexte;
class TDBRichEdit;
namespace mv::db {
class DataSource;
}

class TFArtikel_Beschreibung : public TArtikelReiter, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Beschreibung(QWidget* owner = nullptr);
    ~TFArtikel_Beschreibung() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    Q_INVOKABLE bool _Speichern() override;
    void _Sprachen_Aktualisieren();
    // the language number of the combo's current entry (-1 when none)
    int sprache() const;

    TDBRichEdit* re_Artbeschr;
    QComboBox* lcSprache;
    QLabel* img_Flagge;
    QPushButton* btn_SprachenAktualisieren;
    TDBRichEdit* re_Bezeichnung;
    TDBRichEdit* re_Beschreibung;
    TArtikelFremdtexte* Fremdtexte;
    mv::db::DataSource* ds_Artikel;
    mv::db::DataSource* ds_Bezeichnung;
    mv::db::Transaction* ta_View;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void doDestroy() override;

private:
    void sprachenLaden();
    void bezeichnungLaden();
    // writes a pending foreign-language edit and closes the row; what
    // cannot be written is told and dropped
    void fremdtexteSchliessen();
    QHash<int, QByteArray> m_flaggen;
};
