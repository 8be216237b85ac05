#include "StateListView.h"

#include <QCollator>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

#include "Files.h"
#include "MessageTexts.h"
#include "QtPlatform.h"
#include "StateList.h"
#include "Text.h"
#include "Translation.h"

namespace {

// A wrong answer marks the asked state's item; marked items are drawn bold.
constexpr int MarkRole = Qt::UserRole;

// Draws the list the way it was designed: a fixed 14 pixel row, the text two
// pixels in from the left edge, bold for a marked item.
class TCountryItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        const bool Selected = Option.state & QStyle::State_Selected;
        Painter->save();
        Painter->fillRect(Option.rect, Selected ? Option.palette.highlight() : Option.palette.base());
        QFont Font = Option.font;
        Font.setBold(Index.data(MarkRole).toInt() == 1);
        Painter->setFont(Font);
        Painter->setPen(Selected ? Option.palette.color(QPalette::HighlightedText) : Option.palette.color(QPalette::Text));
        Painter->drawText(Option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override {
        return {Option.rect.width(), TStateListView::ItemHeight};
    }
};

}  // namespace

TStateListView::TStateListView(TStateListBox& Box) : FBox(Box) {
    FBox.setItemDelegate(new TCountryItemDelegate(&FBox));
}

void TStateListView::Load(const std::string& StatesFile) {
    // English keeps its built-in names, trailing blanks and all; another
    // language names the states as its translation does.
    std::function<std::string(const char*)> Translate;
    if (!SpokenLanguage().empty())
        Translate = [](const char* Source) { return TranslateText("States", Source); };
    std::vector<std::string> Names = LocalStateNames(Translate);
    if (FileExists(StatesFile)) {
        std::optional<std::vector<std::string>> Read;
        bool Readable = true;
        try {
            Read = ReadStateFile(StatesFile);
        } catch (const std::exception&) {
            Readable = false;
        }
        if (!Readable) {
            MessageDlg(FromQString(tr("The state list \"%1\" cannot be read; the built-in names are used.")
                                       .arg(ToQString(StatesFile))),
                       TMsgDlgType::Warning, TMsgDlgButtons::OK);
        } else if (!Read) {
            MessageDlg(FromQString(tr("The state list \"%1\" is not text in UTF-8, UTF-16 or Windows-1252; the "
                                      "built-in names are used.")
                                       .arg(ToQString(StatesFile))),
                       TMsgDlgType::Warning, TMsgDlgButtons::OK);
        } else if (Read->size() == size_t(StateCount)) {
            // A blank line leaves its state the name it has without the file.
            for (size_t State = 0; State < Read->size(); ++State) {
                const std::string Name = CleanStateName((*Read)[State]);
                if (!Trim(Name).empty()) Names[State] = Name;
            }
        } else {
            // The quiz and the map both count 48 states; any other list would
            // put names on the wrong states.
            MessageDlg(FromQString(tr("The state list \"%1\" holds %2 names instead of %3; the built-in names are used.")
                                       .arg(ToQString(StatesFile))
                                       .arg(qsizetype(Read->size()))
                                       .arg(StateCount)),
                       TMsgDlgType::Warning, TMsgDlgButtons::OK);
        }
    }
    // English keeps the order of the state numbers, which is its alphabet;
    // another language lists the names in its own alphabet's order.
    FOrder = SpokenLanguage().empty() ? TListOrder() : TListOrder::Collated(Names, QCollator(QLocale()));
    FNames = std::move(Names);
    FNameOrder = FOrder;
    FShowingTexts = false;
    FBox.clear();
    for (int Row = 0; Row < StateCount; ++Row) {
        FBox.addItem(ToQString(FNames[size_t(FOrder.StateAt(Row))]));
        SetSpokenName(FOrder.StateAt(Row));
    }
}

void TStateListView::SetSpokenName(int State) {
    // A screen reader says the name without the blanks it is drawn with,
    // and says of a missed name what its bold face shows.
    QListWidgetItem* Item = ItemOf(State);
    if (!Item) return;
    // What the row shows (a name, a capital or an abbreviation), as said.
    const QString Spoken = Item->text().simplified();
    Item->setData(Qt::AccessibleTextRole, IsMarked(State) ? tr("%1, missed").arg(Spoken) : Spoken);
}

void TStateListView::Fill(const std::vector<std::string>& Texts, const TListOrder& Order) {
    std::vector<bool> Marks;
    for (int State = 0; State < StateCount; ++State) Marks.push_back(IsMarked(State));
    FOrder = Order;
    FBox.clear();
    for (int Row = 0; Row < StateCount; ++Row) FBox.addItem(ToQString(Texts[size_t(FOrder.StateAt(Row))]));
    for (int State = 0; State < StateCount; ++State) {
        SetMarked(State, Marks[size_t(State)]);
        SetSpokenName(State);
    }
}

void TStateListView::ShowTexts(const std::vector<std::string>& Texts) {
    if (Texts.size() != size_t(StateCount)) {
        if (FShowingTexts) Fill(FNames, FNameOrder);
        FShowingTexts = false;
        return;
    }
    Fill(Texts, TListOrder::Collated(Texts, QCollator(QLocale())));
    FShowingTexts = true;
}

std::string TStateListView::Name(int State) const {
    return State >= 0 && size_t(State) < FNames.size() ? FNames[size_t(State)] : std::string();
}

int TStateListView::ItemCount() const { return FBox.count(); }

QListWidgetItem* TStateListView::ItemOf(int State) const { return FBox.item(FOrder.RowOf(State)); }

bool TStateListView::IsMarked(int State) const {
    const QListWidgetItem* Item = ItemOf(State);
    return Item && Item->data(MarkRole).toInt() == 1;
}

void TStateListView::SetMarked(int State, bool Marked) {
    QListWidgetItem* Item = ItemOf(State);
    if (!Item || IsMarked(State) == Marked) return;
    Item->setData(MarkRole, Marked ? QVariant(1) : QVariant());
    SetSpokenName(State);
}

void TStateListView::Repaint() { FBox.viewport()->update(); }

int TStateListView::Selected() const {
    const QList<QListWidgetItem*> Chosen = FBox.selectedItems();
    return Chosen.isEmpty() ? -1 : FOrder.StateAt(FBox.row(Chosen.first()));
}

void TStateListView::Select(int State) {
    const int Row = FOrder.RowOf(State);
    if (Row < 0 || Row >= ItemCount()) {
        // The current row stays where it was, so the keys go on from there.
        FBox.clearSelection();
    } else {
        FBox.setCurrentRow(Row);
        FBox.scrollToItem(FBox.item(Row));
    }
}

void TStateListView::SetPickIsAnswer(bool Answer) {
    // While a pick is an answer the keys look for the name, and Enter or
    // Space answers with it.
    FBox.SetKeyMode(Answer ? TStateListBox::TKeyMode::Browse : TStateListBox::TKeyMode::Pick);
}
