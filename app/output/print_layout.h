#pragma once
// How the tables lay themselves out on paper.
class Bcl_printer;

// A printed line before the fit choices shrink it: 12 points, rounded up
// to an even number of printer units so that half of it (a half-width
// character) is whole.
int normal_line_height(const Bcl_printer& printer);
