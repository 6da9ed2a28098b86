#pragma once
// ITextbearbeitung: the text dialog in which a longer text is read and
// edited (a memo field of a dataset or a free text); owned by articles.
#include <QString>
#include <optional>

class QWidget;
namespace mv::db {
class DataSet;
}

// what the text dialog shows: its caption, which is also its header's title
// and names what is edited in the header's hint ("Bearbeiten Sie hier die
// <Titel>."), and the label of the frame around the text; read-only hides
// "Übernehmen" and leaves the text unchangeable
struct TTextdialog {
    QString Titel;
    QString Bezeichnung;
    bool NurLesen = false;
};

class ITextbearbeitung {
public:
    static constexpr const char* Name = "ITextbearbeitung";
    virtual ~ITextbearbeitung() = default;

    // The field of the dataset edited in the dialog, shown modally:
    // "Übernehmen" posts the dataset (the caller commits), "Abbrechen"
    // cancels its edit. True when taken over.
    virtual bool Feld_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog, mv::db::DataSet& DataSet,
                                 const QString& Feld) = 0;
    // A free text edited in the dialog, shown modally: the text taken over,
    // nothing when cancelled.
    virtual std::optional<QString> Text_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog,
                                                   const QString& Text) = 0;
};
