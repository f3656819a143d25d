#pragma once
// The languages the program's texts exist in.
enum class Language { japanese, english };
