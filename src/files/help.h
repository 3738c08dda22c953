// Help pages and the news screen, read from text files beside the game.
#pragma once

void show_help_file(const char* name);
void show_news();
