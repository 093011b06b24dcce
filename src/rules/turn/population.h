// Life and death of the settlers: the population steps of the year turn, in
// their order there, and the newborns. Each step is a function of its own so
// that it can be run and checked alone.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace tv {

// The squares with nothing on them.
int32_t EmptySquares(const TGameState& s);

// Looks for an empty square for a structure the year turn puts up by itself:
// up to 100 draws of (Random(15), Random(15)) straight into the selection,
// stopping at the first empty square. When all 100 are taken, one more pair
// is drawn into the selection and the answer is false.
bool FindEmptySquare(Game& g);

// One random settler loses a year of life, then one random settler gains one.
// With nobody alive there is no record to touch and nothing is drawn.
void DriftLifeSpans(Game& g);

// Every settler grows a year older; LifeExpectancy becomes the midpoint of the
// longest and the shortest LifeSpan (0 when that is not positive, or when
// nobody is alive).
void AgeSettlers(TGameState& s);

// The deaths of the year, with the first cemetery of the game. Ends in the
// state that removing the dead one by one with RemoveSettler would leave, but
// walks the settlers once and compacts them once.
void BuryTheDead(Game& g);

// The age at which a child takes a trade and goes to work.
inline constexpr int32_t AdultAge = 16;
// A woman older than this may have a child, if she does not work.
inline constexpr int32_t MotherAge = 18;

// Children who turn AdultAge take one of the four first trades, each with a
// line in the memo; the homeless stay homeless.
void NewAdults(Game& g);

// A woman over MotherAge without work can become a mother this year.
constexpr bool IsPossibleMother(const TSettler& s) { return s.Male == 0 && s.Age > MotherAge && s.Employed == 0; }

// The newborns of the year from the number of possible mothers.
void Births(Game& g, int32_t mothers);

// The places to live: every building's Housing, added up. The newborns of
// a year are housed while the adults with a trade leave places over.
int32_t HousingPlaces(const TGameState& s);

// n newborns (AddBirths): each a new settler; those beyond the places to
// live are homeless and put up a hut. A year whose births would fill the
// settler table has none.
void AddBirths(Game& g, int32_t n);

}  // namespace tv
