<?php

namespace App\Model;

interface NoteInterface
{
}
