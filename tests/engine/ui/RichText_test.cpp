// Rich text: inline sprite tags, style tags, and markup that is not markup.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"

namespace sf {
namespace {

// Parses markup strings and compares the resulting runs and plain text with expected ones, then
// checks the same results through a Text widget. The two small builders make unstyled runs for
// whole-run comparisons; styled runs are checked field by field. Tags that parse vanish from the
// plain text and split it into runs, while anything malformed stays in as ordinary characters.
TextRun TextOf(std::string s) { return {TextRun::Kind::Text, std::move(s), -1, false, false, std::nullopt}; }
// A sprite run carries an index and no text; a text run is the reverse, with index -1.
TextRun SpriteOf(int index) { return {TextRun::Kind::Sprite, {}, index, false, false, std::nullopt}; }

TEST(RichText, RewardAmountSplitsIntoTextAndCoinSprite) {
  const RichText r = RichText::Parse("+75 <sprite=2>");
  EXPECT_EQ(r.runs, (std::vector<TextRun>{TextOf("+75 "), SpriteOf(2)}));
  // A sprite leaves nothing behind in the plain text, and the space before it is kept.
  EXPECT_EQ(r.plain, "+75 ");
}

TEST(RichText, SpritesMayStandAnywhereAndRepeat) {
  const RichText r = RichText::Parse("<sprite=0>x<sprite=12><sprite=12>y");
  // Neighbouring sprites stay separate runs even when they show the same index.
  EXPECT_EQ(r.runs, (std::vector<TextRun>{SpriteOf(0), TextOf("x"), SpriteOf(12), SpriteOf(12), TextOf("y")}));
  EXPECT_EQ(r.plain, "xy");
}

struct MalformedCase {
  const char* markup;
  const char* plain;  // the markup is kept as text
};

class MalformedMarkup : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedMarkup, StaysInTheTextAsWritten) {
  const RichText r = RichText::Parse(GetParam().markup);
  EXPECT_EQ(r.plain, GetParam().plain);
  for (const TextRun& run : r.runs) EXPECT_EQ(run.kind, TextRun::Kind::Text) << GetParam().markup;
  // A rejected tag must not cut the text in two, so there is exactly one run. Empty input is left
  // out because it may have no runs at all.
  if (!r.plain.empty()) {
    EXPECT_EQ(r.runs.size(), 1u) << GetParam().markup;
  }
}

// The rows cover near misses of valid tags. The oversized index does not fit a 32-bit int and must
// be rejected, not wrapped. In "<<b>" the second bracket opens a valid bold tag, which is
// stripped, and no empty bold run may follow the remaining "<".
INSTANTIATE_TEST_SUITE_P(Table, MalformedMarkup,
                         ::testing::Values(MalformedCase{"+75 <sprite=2", "+75 <sprite=2"},  // no closing bracket
                                           MalformedCase{"<sprite=>", "<sprite=>"},          // no index
                                           MalformedCase{"<sprite=-1>", "<sprite=-1>"},      // negative
                                           MalformedCase{"<sprite=x>", "<sprite=x>"},        // not a number
                                           MalformedCase{"<sprite=99999999999>", "<sprite=99999999999>"},  // too big
                                           MalformedCase{"<sprite = 2>", "<sprite = 2>"},                  // spaces
                                           MalformedCase{"<wave>hi</wave>", "<wave>hi</wave>"},  // unknown tags
                                           MalformedCase{"<color=#12>x", "<color=#12>x"},        // bad colour
                                           MalformedCase{"<color=red>x", "<color=red>x"},
                                           MalformedCase{"a < b > c", "a < b > c"},
                                           MalformedCase{"<<b>", "<"},  // the first '<' is a character
                                           MalformedCase{"<", "<"}, MalformedCase{">", ">"}, MalformedCase{"<>", "<>"},
                                           MalformedCase{"", ""}));

TEST(RichText, StyleTagsAreStrippedAndMarkTheirRuns) {
  const RichText r = RichText::Parse("a<b>b<color=#ff000080>c</color></b><i>d</i></b>e<size=40>f</size>");
  EXPECT_EQ(r.plain, "abcdef");
  // The runs are a, bold b, bold coloured c, italic d and ef. The last two letters share one run
  // because they have the same style.
  ASSERT_EQ(r.runs.size(), 5u);
  EXPECT_EQ(r.runs[0].text, "a");
  EXPECT_TRUE(r.runs[1].bold);
  EXPECT_FALSE(r.runs[1].color.has_value());
  EXPECT_EQ(r.runs[2].text, "c");
  ASSERT_TRUE(r.runs[2].color.has_value());
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_EQ(*r.runs[2].color, (Color{1, 0, 0, 128.0f / 255}));
  EXPECT_TRUE(r.runs[3].italic);
  EXPECT_FALSE(r.runs[3].bold);
  EXPECT_EQ(r.runs[4].text, "ef");  // an unmatched </b> changes nothing; size is dropped
}

TEST(RichText, NestedColoursStackAndShortFormsExpand) {
  const RichText r = RichText::Parse("<color=#f80>a<color=#00ff00>b</color>c</color>d");
  ASSERT_EQ(r.runs.size(), 4u);
  // Each short digit is doubled, so f80 becomes ff8800, where 88 is 136 of 255. Alpha is 1 when it
  // is not given.
  EXPECT_EQ(*r.runs[0].color, (Color{1, 136.0f / 255, 0, 1}));
  EXPECT_EQ(*r.runs[1].color, (Color{0, 1, 0, 1}));
  // The closing tag returns to the enclosing colour, not to none; only the second one clears it.
  EXPECT_EQ(*r.runs[2].color, *r.runs[0].color);
  EXPECT_FALSE(r.runs[3].color.has_value());
}

TEST(TextWidget, ExposesRunsAndPlainTextOfWhatWasSet) {
  Text text;
  text.SetText("Reward <b>x3</b> <sprite=2>");
  EXPECT_EQ(text.text(), "Reward <b>x3</b> <sprite=2>");
  EXPECT_EQ(text.plainText(), "Reward x3 ");
  // "Reward ", bold "x3", a single space and the sprite.
  ASSERT_EQ(text.runs().size(), 4u);
  EXPECT_EQ(text.runs()[3], SpriteOf(2));

  // Applies to the text already set, with no second SetText: the tags come back as characters in
  // one run.
  text.SetRichText(false);  // drawn exactly as written
  EXPECT_EQ(text.plainText(), "Reward <b>x3</b> <sprite=2>");
  ASSERT_EQ(text.runs().size(), 1u);
}

}  // namespace
}  // namespace sf
