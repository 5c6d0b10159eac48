#pragma once
// Display names of things that more than one room names (the glove from the
// cell, the scissors, the speaker, the antenna, the contest winner). Each
// state of a thing has one text, the same in whichever room sets it.
#include "rooms/room_patterns.h"

namespace rooms {

struct DisplayName {
    const char* es;
    Translations others;
};

// The glove lying in the cell, carried, and loaded with the spider's web.
inline constexpr DisplayName kSpiderGlove = {
    "El guante araña",
    {"The spider glove", "A luva-aranha", "Le gant araignée", "Der Spinnenhandschuh", "Il guanto ragno",
     "Паучья перчатка"}};
inline constexpr DisplayName kSpiderGloveLoaded = {
    "El guante araña cargado",
    {"The loaded spider glove", "A luva-aranha carregada", "Le gant araignée chargé", "Der geladene Spinnenhandschuh",
     "Il guanto ragno carico", "Заряженная паучья перчатка"}};

// The scissors picked up in the game creator's room, and stuck on the spider's wall.
inline constexpr DisplayName kRemoteScissors = {
    "Unas tijeras a control remoto",
    {"A pair of remote-controlled scissors", "Uma tesoura de controle remoto", "Des ciseaux télécommandés",
     "Eine ferngesteuerte Schere", "Delle forbici telecomandate", "Ножницы на радиоуправлении"}};

// The speaker from the contest winner's room, carried and placed in the rabbit's room.
inline constexpr DisplayName kSpeaker = {
    "Un parlante", {"A speaker", "Um alto-falante", "Un haut-parleur", "Ein Lautsprecher", "Un altoparlante", "Колонка"}};

// The antenna from the possessed friend's room, carried and put up in corridor 4.
inline constexpr DisplayName kWirelessAntenna = {
    "Una antena inalámbrica",
    {"A wireless antenna", "Uma antena sem fio", "Une antenne sans fil", "Eine Funkantenne", "Un'antenna senza fili",
     "Беспроводная антенна"}};

// The contest winner. His figures in his room and at the antenna carry his
// name in Spanish only, the same in every language; the companion carried in
// the inventory has it in the seven, in Cyrillic letters in Russian.
inline constexpr DisplayName kWinnerName = {
    "Odrel Vantigo Quisbel",
    {"Odrel Vantigo Quisbel", "Odrel Vantigo Quisbel", "Odrel Vantigo Quisbel", "Odrel Vantigo Quisbel",
     "Odrel Vantigo Quisbel", "Одрел Вантиго Квисбел"}};

}  // namespace rooms
