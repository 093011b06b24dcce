// The catalogue of texts: every text of the template translated into English
// with the same placeholders, texts put together from their parts, and the
// language switched in the middle of a game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "lang/phrase.h"
#include "language.h"
#include "rules/commands/census.h"
#include "rules/language.h"

namespace tv {
namespace {

using namespace tv::test;

// The placeholders of a text: "{0}", "{1}", ...
std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        const size_t end = text.find('}', at);
        if (end == std::string_view::npos) break;
        const std::string_view inside = text.substr(at + 1, end - at - 1);
        if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos)
            found.insert(std::string(text.substr(at, end - at + 1)));
    }
    return found;
}

TEST(Catalogue, EveryTextIsInEnglishWithTheSamePlaceholders) {
    const auto english = CatalogueOf(Language::English);
    ASSERT_GT(english.size(), 300u);
    for (const CatalogueEntry& e : english) {
        SCOPED_TRACE(std::string(e.Ctx) + "|" + std::string(e.Id));
        EXPECT_FALSE(e.Text.empty()) << "no English translation";
        EXPECT_FALSE(HasRussianLetters(e.Text)) << "left in Russian: " << e.Text;
        // Set the other way round, a number would be lost or made up: every
        // placeholder used as often, none dropped, none added.
        EXPECT_EQ(Placeholders(e.Text), Placeholders(e.Id)) << e.Text;
    }
    EXPECT_TRUE(CatalogueOf(Language::Russian).empty()) << "Russian is the texts' own language";
}

TEST(Catalogue, RussianIsTheTextItselfAndEnglishItsTranslation) {
    EXPECT_EQ(TrIn(Language::Russian, "Перепись"), "Перепись");
    EXPECT_EQ(TrIn(Language::English, "Перепись"), "Census");
    // A text the catalogue does not know stays as it is, in every language.
    EXPECT_EQ(TrIn(Language::English, "не из каталога"), "не из каталога");
    EXPECT_EQ(TrIn(Language::English, ""), "");
    EXPECT_EQ(TrIn(Language::English, Msg::In("no such context", "Перепись")), "Перепись");
}

TEST(Format, PutsEachPartWhereThePatternSays) {
    struct Case {
        std::string_view Pattern;
        std::vector<std::string> Args;
        std::string_view Text;
    };
    const Case cases[] = {
        {"ГОД: {0}", {"12"}, "ГОД: 12"},
        {"Записано: {0}, а бывает от 0 до {1}.", {"226", "225"}, "Записано: 226, а бывает от 0 до 225."},
        {"{1} перед {0}", {"а", "б"}, "б перед а"},  // a translation may reorder the parts
        {"{0} и снова {0}", {"клетка"}, "клетка и снова клетка"},
        {"{0} and {1}", {"only"}, "only and {1}"},  // a part it lacks stays a placeholder
        {"{}{x}{-1}{ 0}{, {0", {"a"}, "{}{x}{-1}{ 0}{, {0"},  // braces that open no placeholder
        {"{{0}}", {"a"}, "{a}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "десять"}, "десять"},
        {"{0}{1}", {"", "x"}, "x"},
        {"{0}", {"{1}", "нет"}, "{1}"},  // a part is put in as it is, never filled again
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.Pattern, c.Args), c.Text) << c.Pattern;
}

TEST(Phrase, SaysItsPartsInTheCurrentLanguage) {
    const Phrase census(N_("Профессия: {0}"), std::string_view(N_("Пахарь")));
    const Phrase figures(N_("Профессия: {0}"), std::string("Пахарь"));  // a std::string is said as it is
    EXPECT_EQ(census.Text(), "Профессия: Пахарь");
    InLanguage english(Language::English);
    EXPECT_EQ(census.Text(), "Trade: Ploughman");
    EXPECT_EQ(figures.Text(), "Trade: Пахарь");
    EXPECT_EQ(Phrase(N_("ГОД: {0}"), 7).Text(), "YEAR: 7");
}

// The rules' numbers in a caption come from the rules: the retraining
// button states its fee, in both languages.
TEST(Phrase, TheRetrainingButtonStatesTheFee) {
    auto g = NewGame();
    EXPECT_EQ(Text(*g, ControlId::BPereuchit), "Переучить (500-20-10-5-1)");
    const InLanguage english(Language::English);
    SetLanguage(*g, Language::English);
    EXPECT_EQ(Text(*g, ControlId::BPereuchit), "Retrain (500-20-10-5-1)");
}

// Switched in the middle of a game, every caption says itself again in the
// new language, at once; the memo keeps the lines it has, and the next come
// in the new language. Switched back, the window reads exactly as before.
TEST(Language, ASwitchSaysEveryCaptionAgainAndTheMemoGoesOn) {
    auto g = NewGame(5);
    ClearLandscape(*g);
    AddSettlers(*g, prPloughman, 3);
    PutBuilding(*g, ctField, 4, 4);
    ClickSquare(*g, 4, 4);  // the field's dialog, with its title and figures
    Press(*g, ControlId::BPlus);
    Press(*g, ControlId::BMinus);
    Press(*g, ControlId::BMinus);  // "Больше некого увольнять..."
    Press(*g, ControlId::BPlus);
    HoverSquare(*g, 4, 4);  // the hint lines name the square
    const Screen russian = g->Scr;
    ASSERT_FALSE(Memo(*g).empty());

    const InLanguage english(Language::English);  // and Russian again at the end, whatever fails
    SetLanguage(*g, Language::English);
    for (int i = 0; i < ControlCount; ++i)
        EXPECT_FALSE(HasRussianLetters(g->Scr.Ctl[i].Text)) << int(i) << ": " << g->Scr.Ctl[i].Text;
    EXPECT_EQ(Text(*g, ControlId::FTervaniy), "Tervania v2.2");
    EXPECT_EQ(Text(*g, ControlId::GB1), "FIELD: (square 5:5)");
    EXPECT_EQ(Text(*g, ControlId::infoRab), "1");
    EXPECT_EQ(Memo(*g), russian.Memo) << "the lines written stay as they were";
    Press(*g, ControlId::BOk);
    Press(*g, ControlId::imUkrepit);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"We don't have enough resources! :("});

    SetLanguage(*g, Language::Russian);
    for (int i = 0; i < ControlCount; ++i) EXPECT_EQ(g->Scr.Ctl[i].Text, russian.Ctl[i].Text) << int(i);
}

}  // namespace
}  // namespace tv
