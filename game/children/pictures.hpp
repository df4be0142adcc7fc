#pragma once
// The animals a child picks as their own. The store keeps a child's picture
// as its number in this list, so entries are only ever appended: a number
// once given keeps naming the same animal. Each names assets/art/<name>.svg.

#include <array>
#include <string_view>

namespace children {

inline constexpr std::array<std::string_view, 14> kPictures = {
    "animal_cat",   "animal_rabbit", "animal_elephant", "animal_giraffe", "animal_lion",
    "animal_owl",   "animal_frog",   "animal_penguin",  "animal_turtle",  "animal_hedgehog",
    "animal_snail", "animal_fish",   "animal_crab",     "animal_chick"};

inline constexpr int kPictureCount = static_cast<int>(kPictures.size());

constexpr bool validPicture(int picture) { return picture >= 0 && picture < kPictureCount; }

}  // namespace children
