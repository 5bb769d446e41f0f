<?php

namespace App\Entity;

class Ticket extends Owned
{
    private $id;

    private $subject;
}
